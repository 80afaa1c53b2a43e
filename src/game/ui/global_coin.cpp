/*
 * Keeps two currency labels in step with the profile by listening on the event bus while enabled.
 * OnEnable subscribes and then fills both labels, and OnDisable removes the same three listeners.
 * A preview writes only to the coin label and leaves the profile alone, so the next coin change or
 * enable replaces it.
 */
#include "game/ui/global_coin.h"

#include <algorithm>
#include <sstream>

#include "game/core/profile.h"

namespace game {

void GlobalCoin::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(GameEvent::OnCoinChange, OnEvent(this, &GlobalCoin::OnCoinChange));
        bus->AddListener(GameEvent::OnGemChange, OnEvent(this, &GlobalCoin::OnGemChange));
        bus->AddListener(GameEvent::OnPreviewCoin, OnEvent(this, &GlobalCoin::OnPreviewCoin));
    }
    // Called directly and not through the bus, so the labels fill even when there is no bus.
    OnCoinChange(GameEvent::OnCoinChange, this, {});
    OnGemChange(GameEvent::OnGemChange, this, {});
}

void GlobalCoin::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnCoinChange, OnEvent(this, &GlobalCoin::OnCoinChange));
    RemoveListenerIfBus(GameEvent::OnGemChange, OnEvent(this, &GlobalCoin::OnGemChange));
    RemoveListenerIfBus(GameEvent::OnPreviewCoin, OnEvent(this, &GlobalCoin::OnPreviewCoin));
}

void GlobalCoin::OnCoinChange(GameEvent, engine::Component*, const EventParam&) {
    engine::Text* label = coinText.Get();
    Profile* profile = Profile::Instance();
    if (label && profile) label->text = Profile::ShownAmount(profile->Coins());
}

void GlobalCoin::OnGemChange(GameEvent, engine::Component*, const EventParam&) {
    engine::Text* label = gemText.Get();
    Profile* profile = Profile::Instance();
    if (label && profile) label->text = Profile::ShownAmount(profile->Gem());
}

void GlobalCoin::OnPreviewCoin(GameEvent, engine::Component*, const EventParam& param) {
    engine::Text* label = coinText.Get();
    if (!label) return;
    // An empty string is still a value and blanks the label; only nullopt leaves it unchanged.
    if (std::optional<std::string> text = ParamText(param)) label->text = *text;
}

std::optional<std::string> GlobalCoin::ParamText(const EventParam& param) {
    if (!param.has_value()) return std::nullopt;
    // any_cast matches the exact stored type, so each accepted type needs its own test; a bool,
    // for example, ends at nullopt.
    if (const auto* s = std::any_cast<std::string>(&param)) return *s;
    if (const auto* c = std::any_cast<const char*>(&param))
        return *c ? std::string(*c) : std::string();
    if (const auto* i = std::any_cast<int32_t>(&param)) return std::to_string(*i);
    if (const auto* l = std::any_cast<int64_t>(&param)) return std::to_string(*l);
    auto real = [](double v) {
        std::ostringstream ss;
        ss << v;  // shortest natural form: 12.5, 3
        return ss.str();
    };
    // The float widens to double, but the stream's default of six significant digits still prints
    // 0.1f as 0.1.
    if (const auto* f = std::any_cast<float>(&param)) return real(*f);
    if (const auto* d = std::any_cast<double>(&param)) return real(*d);
    return std::nullopt;
}

}  // namespace game
