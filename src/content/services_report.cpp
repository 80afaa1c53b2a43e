/*
 * Adds a "services" section to the run report. The values are read inside the registered callback
 * when it runs, from the world's platform services, the application and the game's Ads object if
 * one is found. Without that object the section keeps its shape: the flag is false, the adapter
 * list is empty and both channels hold default counts.
 */
#include "content/services_report.h"

#include "engine/platform/application.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/run_report.h"
#include "game/services/ads.h"

namespace content {

using nlohmann::ordered_json;

namespace {

ordered_json Channel(const game::Ads::ChannelStats& s) {
    // Each inner pair leads with a string, so the JSON library builds an object and not an array,
    // and ordered_json keeps the keys in this order.
    return {{"shown", s.shown}, {"closed", s.closed}, {"failed", s.failed}, {"refused", s.refused}};
}

}  // namespace

void RegisterServicesReport(engine::World& world) {
    engine::RunReport::Of(world).Register("services", [](engine::World& world) -> ordered_json {
        engine::PlatformServices& services = engine::PlatformServices::Get(world);
        ordered_json out;
        // UserCountryCode is static, so it is read even when no Ads object is found.
        out["country"] = *game::Ads::UserCountryCode;
        // Read without Instance(): at the end of a run the services are shutting down.
        game::Ads* ads = world.FindObjectOfType<game::Ads>(true);
        out["adsInitialized"] = ads && ads->initialized;
        // Made an array explicitly: a default ordered_json is null, so a run without adapters
        // would report null and not [].
        ordered_json adapters = ordered_json::array();
        if (ads)
            for (const auto& [name, state] : ads->adapters)
                adapters.push_back(
                    {{"name", name},
                     {"state", state == engine::AdapterState::Ready ? "Ready" : "NotReady"}});
        out["adapters"] = adapters;
        out["rewarded"] = Channel(ads ? ads->rewardedStats : game::Ads::ChannelStats{});
        out["interstitial"] = Channel(ads ? ads->interstitialStats : game::Ads::ChannelStats{});
        ordered_json calls = ordered_json::object();
        for (const auto& [method, n] : services.publisher().calls()) calls[method] = n;
        ordered_json results = ordered_json::object();
        for (const auto& [code, n] : services.publisher().results()) results[code] = n;
        out["publisher"] = {{"calls", calls},
                            {"results", results},
                            {"banner", services.publisher().bannerVisible()}};
        out["toasts"] = services.toasts().shown();
        ordered_json events = ordered_json::array();
        for (const engine::AnalyticsEvent& e : services.analytics().events()) {
            ordered_json ev = {{"name", e.name}};
            // An event without a parameter gets no "params" key, rather than a null one.
            if (e.param) ev["params"] = {{e.param->first, e.param->second}};
            events.push_back(ev);
        }
        out["analytics"] = events;
        out["urlsOpened"] = engine::Application::Get(world).openedUrls();
        return out;
    });
}

}  // namespace content
