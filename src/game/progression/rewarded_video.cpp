/*
 * Answers the callback with true before returning; an empty callback is skipped.
 */
#include "game/progression/rewarded_video.h"

namespace game {

void ShowRewardedVideo(std::function<void(bool)> callback, const std::string&) {
    if (callback) callback(true);
}

}  // namespace game
