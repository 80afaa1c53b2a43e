/*
 * Keeps a list of open game controllers and rumbles each of them. The list is brought up to date
 * inside Rumble, just before it is used. Without controller support it stays empty and Rumble
 * returns 0.
 */
#include "engine/platform/sdl_haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

SdlHaptics::SdlHaptics() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_)
        Log::Warning(std::string("haptics: no game controller support: ") + SDL_GetError());
}

SdlHaptics::~SdlHaptics() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::OpenNewControllers() {
    // Controllers that went away are dropped; new ones are opened.
    std::erase_if(controllers_, [](SDL_GameController* c) {
        if (SDL_GameControllerGetAttached(c)) return false;
        SDL_GameControllerClose(c);
        return true;
    });
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Device indices shift as controllers come and go; the instance id stays with one
        // connection, so it tells whether this one is already open.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        const bool known = std::any_of(controllers_.begin(), controllers_.end(), [&](auto* c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
        });
        if (known) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
    }
}

int SdlHaptics::Rumble(float strength, float seconds) {
    if (!ready_) return 0;
    // Lets SDL notice controllers that came or went, so the list is built from the current state.
    SDL_GameControllerUpdate();
    OpenNewControllers();
    // Strength 0.5 gives 32767 of 65535, and 0.25 seconds give 250 ms.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    const auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
    int rumbled = 0;
    for (SDL_GameController* c : controllers_)
        if (SDL_GameControllerRumble(c, level, level, ms) == 0) rumbled++;
    return rumbled;
}

}  // namespace engine
