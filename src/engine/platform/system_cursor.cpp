/*
 * Remembers whether the pointer should show, and passes a change to SDL only while its video
 * subsystem is up.
 */
#include "engine/platform/system_cursor.h"

#include <SDL2/SDL.h>

namespace engine {

SystemCursor& SystemCursor::Of(World& world) {
    return world.GetOrAddSystem<SystemCursor>();
}

void SystemCursor::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
