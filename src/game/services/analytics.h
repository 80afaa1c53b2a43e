#pragma once
// Analytics: the game's facade for usage analytics. Every event is a named custom event
// of the platform's analytics service, with at most one named parameter. Started by
// GameManager at start-up.

#include <cstdint>
#include <string>

#include "game/core/singleton.h"

namespace game {

enum class AdAction : int32_t {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6
};
enum class AdType : int32_t {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6
};
const char* AdActionName(AdAction action);
const char* AdTypeName(AdType type);

class Analytics : public Singleton<Analytics> {
  public:
    // Start-up: a routine that waits one frame and ends; no request, no event.
    void Init();
    void RequestConversion();

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& param, const std::string& value);
    // "level_{n}_start" and so on, with the profile's level number at the call.
    void LevelStart();
    void LevelComplete();
    void LevelFail();
    void LevelRevive();
    void LevelTimeout();
    // "<action>_<type>", e.g. Show_RewardedVideo; the SDK name and placement are unused.
    void AdEvent(AdAction adAction, AdType adType, const std::string& adSdkName,
                 const std::string& adPlacement);

  private:
    void LevelEvent(const char* suffix);
};

}  // namespace game
