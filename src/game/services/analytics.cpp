/*
 * Turns game moments into named events for the platform's analytics service. The level methods go
 * through LevelEvent, which builds the name around the profile's level number, and AdEvent joins
 * an action name and a type name; both end in the one-argument LogEvent. The strings in the two
 * name functions become part of recorded event names, so changing one changes what is recorded.
 */
#include "game/services/analytics.h"

#include "engine/platform/platform_services.h"
#include "game/core/profile.h"

namespace game {

const char* AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Undefined:
            return "Undefined";
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
        case AdAction::Loaded:
            return "Loaded";
    }
    return "Undefined";
}

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Undefined:
            return "Undefined";
        case AdType::Video:
            return "Video";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Playable:
            return "Playable";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::OfferWall:
            return "OfferWall";
        case AdType::Banner:
            return "Banner";
    }
    return "Undefined";
}

namespace {
engine::Routine WaitOneFrame() {
    co_await engine::wait::NextFrame();
}
}  // namespace

void Analytics::Init() {
    RequestConversion();
}

void Analytics::RequestConversion() {
    StartRoutine(WaitOneFrame());
}

void Analytics::LogEvent(const std::string& name) {
    // The empty optional marks an event without a parameter; the other overload fills it with a
    // name and value pair.
    engine::PlatformServices::Get(world()).analytics().CustomEvent({name, std::nullopt});
}

void Analytics::LogEvent(const std::string& name, const std::string& param,
                         const std::string& value) {
    engine::PlatformServices::Get(world()).analytics().CustomEvent(
        {name, std::make_pair(param, value)});
}

void Analytics::LevelEvent(const char* suffix) {
    Profile* profile = Profile::Instance();
    // Read at the call, so a win has to be reported before the profile moves to its next level. At
    // level 12 LevelComplete sends level_12_win; without a profile the number is 0.
    const int32_t level = profile ? profile->LevelNumber() : 0;
    LogEvent("level_" + std::to_string(level) + "_" + suffix);
}

void Analytics::LevelStart() {
    LevelEvent("start");
}
void Analytics::LevelComplete() {
    LevelEvent("win");
}
void Analytics::LevelFail() {
    LevelEvent("lose");
}
void Analytics::LevelRevive() {
    LevelEvent("revive");
}
void Analytics::LevelTimeout() {
    LevelEvent("timeout");
}

void Analytics::AdEvent(AdAction adAction, AdType adType, const std::string&, const std::string&) {
    // The std::string is needed because + cannot join two C strings.
    LogEvent(std::string(AdActionName(adAction)) + "_" + AdTypeName(adType));
}

}  // namespace game
