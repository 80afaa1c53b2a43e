#pragma once
// Rate: the rating prompt. Offered once, at the level levelRequire: before its first
// frame `content` shows exactly when the saved level number is levelRequire and the
// player has never pressed the rate button ("RATE_SHOWED_KEY", absent = -1, 1 once rated).
// Each star's button calls OnStarClick with its index (0 = first star), which fills the
// stars up to it; the rate button calls OnRateClick: the prompt closes for good, and one
// to three stars (or none tapped) thank the player with the toast "Thank for rating!",
// four or five open the game's store page.
//
// The store page is https://<storeHost>/store/apps/details?id=<application identifier>,
// built only from the store host setting (the data asset "RateConfig") and the
// application's own identifier, both checked to be plain names: nothing stored or from
// outside goes into the address. It opens through the application's URL opener, never a
// shell.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/status.h"

namespace engine {
class AssetStore;
}

namespace game {

struct RateConfig {
    static constexpr const char* ASSET = "RateConfig";
    static constexpr const char* DEFAULT_STORE_HOST = "store.antline.example";
    std::string storeHost = DEFAULT_STORE_HOST;

    // The asset; a missing one, or one whose host is not a plain host name, gives the
    // default host (logged).
    static RateConfig Load(const engine::AssetStore& assets);
};

class Rate : public engine::Component {
  public:
    static constexpr const char* RATE_SHOWED_KEY = "RATE_SHOWED_KEY";
    static constexpr const char* STORE_PATH = "/store/apps/details?id=";
    static constexpr const char* THANKS_TOAST = "Thank for rating!";

    engine::Ref<engine::GameObject> starGroup;  // each child a star; its first child the fill
    int32_t levelRequire = 8;
    engine::Ref<engine::GameObject> content;  // the visible prompt
    int32_t result = 0;                       // the star last tapped (0 = first)
    std::string storeHost = RateConfig::DEFAULT_STORE_HOST;

    void OnStarClick(int index);
    void OnRateClick();

    // The store page address, or Invalid when the host or the identifier is not a plain
    // name (letters, digits, dots and hyphens; the identifier also underscores).
    static engine::Result<std::string> StorePageUrl(const std::string& host,
                                                    const std::string& identifier);
    static bool IsHostName(const std::string& host);

    // What the prompt did in this run, for the report.
    struct Outcome {
        bool shown = false;  // the prompt was offered
        bool rated = false;  // the rate button was pressed
        int32_t result = -1;
        std::string url;    // the store page opened, when one was
        std::string toast;  // the toast shown, when one was
    };
    static const Outcome& LastOutcome();

    void Start() override;
};

}  // namespace game
