#pragma once
// The shop's way to a rewarded video, until the ad service is in place: the callback's
// bool says whether to grant the reward (true at once, as on a desktop build).

#include <functional>
#include <string>

namespace game {

void ShowRewardedVideo(std::function<void(bool)> callback, const std::string& placement);

}  // namespace game
