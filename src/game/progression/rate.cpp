/*
 * Decides whether to offer the rating prompt, tracks the tapped star and acts on the rate button.
 * Start shows or hides the content, OnStarClick keeps the choice in result, and OnRateClick reads
 * it to pick between a toast and the store page. RateConfig::Load and StorePageUrl share one name
 * check, so a host is judged by the same rule when it is read and when it is used. What happened
 * is gathered in a per-run outcome.
 */
#include "game/progression/rate.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/json_record.h"
#include "engine/core/log.h"
#include "engine/core/run_local.h"
#include "engine/platform/application.h"
#include "game/core/profile.h"
#include "game/services/brisko_utils.h"

namespace game {

namespace {

// What the prompt did this run, for the report.
const engine::RunLocal<Rate::Outcome> gOutcome;

// Slashes, colons, question marks and spaces all fail, so a name cannot add a path, port or query
// to the address. "my_app" passes only with underscores set. The loop variable is unsigned char
// because std::isalnum is undefined for negative values.
bool PlainName(const std::string& s, bool underscores) {
    if (s.empty() || s.size() > 253 || s.front() == '.' || s.back() == '.') return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '.' && c != '-' && !(underscores && c == '_')) return false;
    return true;
}

}  // namespace

ANTLINE_RECORD(RateConfig, storeHost)

RateConfig RateConfig::Load(const engine::AssetStore& assets) {
    RateConfig config;
    engine::Result<nlohmann::json> json = assets.LoadJson(ASSET);
    if (!json) {
        engine::Log::Warning(std::string("RateConfig: ") + json.status().message() +
                             "; the store page is on " + DEFAULT_STORE_HOST);
        return config;
    }
    // Read into a second record, so that a failure part way through cannot leave a half-filled
    // one: the error paths return the untouched default.
    RateConfig read;
    if (engine::Status s = engine::JsonRecord::ReadInto(*json, read); !s) {
        engine::Log::Warning("RateConfig: " + s.message() + "; the store page is on " +
                             DEFAULT_STORE_HOST);
        return config;
    }
    if (!Rate::IsHostName(read.storeHost)) {
        engine::Log::Warning("RateConfig: storeHost '" + read.storeHost +
                             "' is not a plain host name; the store page is on " +
                             DEFAULT_STORE_HOST);
        return config;
    }
    return read;
}

bool Rate::IsHostName(const std::string& host) {
    return PlainName(host, false);
}

// The host is checked again here because storeHost is a public field that can be set without
// passing through RateConfig::Load.
engine::Result<std::string> Rate::StorePageUrl(const std::string& host,
                                               const std::string& identifier) {
    if (!IsHostName(host))
        return engine::Status::Error(engine::StatusCode::Invalid,
                                     "store host '" + host + "' is not a plain host name");
    if (!PlainName(identifier, true))
        return engine::Status::Error(
            engine::StatusCode::Invalid,
            "application identifier '" + identifier + "' is not a plain package name");
    return "https://" + host + STORE_PATH + identifier;
}

const Rate::Outcome& Rate::LastOutcome() {
    return *gOutcome;
}

void Rate::Start() {
    const int32_t showed = engine::Prefs().GetInt(RATE_SHOWED_KEY, -1);
    const Profile* profile = Profile::Instance();
    // The level must match exactly: with levelRequire 8, a player whose saved level is already 9
    // gets no offer. Without a profile the content is hidden as well.
    const bool offer = profile && profile->LevelNumber() == levelRequire && showed <= 0;
    if (engine::GameObject* panel = content.Get()) panel->SetActive(offer);
    if (offer) gOutcome->shown = true;
}

void Rate::OnStarClick(int index) {
    // Stored before the group is looked up, so the choice counts even when there are no stars to
    // draw.
    result = index;
    engine::GameObject* group = starGroup.Get();
    if (!group) return;
    engine::Transform& stars = group->transform();
    for (int i = 0; i < stars.childCount(); ++i) {
        engine::Transform* star = stars.GetChild(i);
        if (!star || star->childCount() == 0) continue;
        // Stars after the tapped one are cleared too, so a lower second choice works: index 2
        // fills stars 0 to 2 and empties 3 and 4.
        star->GetChild(0)->gameObject().SetActive(index >= i);
    }
}

void Rate::OnRateClick() {
    gameObject().SetActive(false);
    // Written before the branches below, so a low rating or a store page that fails to open still
    // counts as rated. A failed write is only logged, and the prompt can then be offered again.
    if (engine::Status s = engine::Prefs().SetInt(RATE_SHOWED_KEY, 1); !s)
        engine::Log::Warning(std::string("Rate: ") + RATE_SHOWED_KEY +
                             " not saved: " + s.message());
    gOutcome->rated = true;
    gOutcome->result = result;
    // result counts from 0, so 2 is the third star and still gets the toast, while 3 goes on to
    // the store.
    if (result < 3) {
        Brisko::Utils::Toast(THANKS_TOAST);
        gOutcome->toast = THANKS_TOAST;
        return;
    }
    engine::Application& app = engine::Application::Get(world());
    engine::Result<std::string> url = StorePageUrl(storeHost, app.identifier);
    if (!url) {
        // A refused address falls back to the toast, so the player still gets an answer.
        engine::Log::Error("Rate: no store page: " + url.status().message());
        Brisko::Utils::Toast(THANKS_TOAST);
        gOutcome->toast = THANKS_TOAST;
        return;
    }
    if (engine::Status s = app.OpenURL(*url); !s)
        engine::Log::Warning("Rate: the store page did not open: " + s.message());
    gOutcome->url = *url;
}

}  // namespace game
