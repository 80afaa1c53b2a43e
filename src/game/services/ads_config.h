#pragma once
// AdsConfig: the ad identifiers in use, the data asset "AdsConfig". A freshly made one
// carries the ad network's published sample identifiers, which always serve test ads.
// Requests use the Android unit identifiers; the other fields are carried, not read.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/json_record.h"

namespace engine {
class AssetStore;
}

namespace game {

struct AdsConfig {
    std::string googleAppIdAndroid = "ca-app-pub-3940256099942544~3347511713";
    std::string googleInterstitialUnitIdAndroid = "ca-app-pub-3940256099942544/1033173712";
    std::string googleRewardUnitIdAndroid = "ca-app-pub-3940256099942544/5224354917";
    std::string googleAppIdIOS = "ca-app-pub-3940256099942544~1458002511";
    std::string googleInterstitialUnitIdIOS = "ca-app-pub-3940256099942544/4411468910";
    std::string googleRewardUnitIdIOS = "ca-app-pub-3940256099942544/1712485313";
    bool debug = false;
    std::vector<std::string> testDeviceIds;

    const std::string& GoogleAppId() const { return googleAppIdAndroid; }
    const std::string& GoogleInterstitialId() const { return googleInterstitialUnitIdAndroid; }
    const std::string& GoogleRewardId() const { return googleRewardUnitIdAndroid; }

    static constexpr const char* ASSET = "AdsConfig";
    // The asset, or none when it is missing or broken (a broken one is logged).
    static std::optional<AdsConfig> Load(const engine::AssetStore& assets);
};

ANTLINE_RECORD(AdsConfig, googleAppIdAndroid, googleInterstitialUnitIdAndroid,
               googleRewardUnitIdAndroid, googleAppIdIOS, googleInterstitialUnitIdIOS,
               googleRewardUnitIdIOS, debug, testDeviceIds)

}  // namespace game
