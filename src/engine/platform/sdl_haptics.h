#pragma once
// SdlHaptics: rumble through SDL's game controller interface. Controllers are opened
// on the first rumble after they are plugged in and closed with the object; one that
// cannot rumble is skipped.

#include <vector>

#include "engine/platform/haptics.h"

struct _SDL_GameController;

namespace engine {

class SdlHaptics final : public Haptics {
  public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    int Rumble(float strength, float seconds) override;

  private:
    void OpenNewControllers();
    bool ready_ = false;
    std::vector<_SDL_GameController*> controllers_;
};

}  // namespace engine
