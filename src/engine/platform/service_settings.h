#pragma once
// The platform services' settings: the data asset "Services" (assets/Services.json).
// Every member is optional; a missing asset or member keeps the default below, and a
// broken asset is reported in the log and the defaults are used. README.md ("Platform
// services") lists the fields.

#include <string>

#include "engine/core/json_record.h"
#include "engine/core/status.h"
#include "engine/platform/simulated_ad_network.h"

namespace engine {

class AssetStore;

struct PublisherSettings {
    std::string privacyUrl = "https://antline.example/privacy";
    std::string moreGamesUrl = "https://antline.example/games";
    // Interstitial fairness: none after the first `interFreeLevels` levels' wins, at most
    // one per `interWinsBetween` wins, at least `interMinSeconds` apart.
    int32_t interFreeLevels = 3;
    int32_t interWinsBetween = 3;
    float interMinSeconds = 60;
    float videoSeconds = 5;  // countdown of the publisher's rewarded video
    float interSeconds = 3;
};

struct AnalyticsSettings {
    std::string endpoint;       // upload address; empty: events are only stored
    int32_t maxEvents = 10000;  // stored events kept; the oldest go first
    int32_t batchSize = 32;     // events written (and sent) together
    float flushSeconds = 2;     // a batch that is not full goes after this long
};

struct ServiceSettings {
    // An HTTP GET answered by a JSON object with a "countryCode" member.
    std::string geoUrl = "http://ip-api.com/json/?fields=countryCode";
    AdNetworkSettings ads;
    PublisherSettings publisher;
    AnalyticsSettings analytics;

    static constexpr const char* ASSET = "Services";
    static constexpr const char* GEO_URL_ENV = "ANTLINE_GEO_URL";
    // The asset, or the defaults (with a warning when it is there but broken).
    static ServiceSettings Load(const AssetStore& assets);
    // $ANTLINE_GEO_URL when set and not empty, else geoUrl.
    std::string GeolocationUrl() const;
};

ANTLINE_RECORD(AdAdapterSetting, name, ready)
ANTLINE_RECORD(AdNetworkSettings, initLatency, loadLatency, fillRate, showFailureRate,
               rewardedSeconds, interstitialSeconds, adapters)
ANTLINE_RECORD(PublisherSettings, privacyUrl, moreGamesUrl, interFreeLevels, interWinsBetween,
               interMinSeconds, videoSeconds, interSeconds)
ANTLINE_RECORD(AnalyticsSettings, endpoint, maxEvents, batchSize, flushSeconds)
ANTLINE_RECORD(ServiceSettings, geoUrl, ads, publisher, analytics)

}  // namespace engine
