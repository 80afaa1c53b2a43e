#pragma once
// GlobalCoin: the currency counter, one label for coins and one for gems, kept equal to
// the profile's Coins and Gem through the bus. Both labels are refreshed at every
// enable, so a counter shows the current amounts at once, without waiting for an event.
// OnPreviewCoin shows a value in place of the coins until the next coin change.

#include <optional>
#include <string>

#include "engine/ui/text.h"
#include "game/core/event_manager.h"

namespace game {

class GlobalCoin : public engine::Component {
  public:
    engine::Ref<engine::Text> coinText;  // may be none
    engine::Ref<engine::Text> gemText;   // may be none

    void OnEnable() override;
    void OnDisable() override;

    // coinText = Profile::Coins (the event's parameter is not read).
    void OnCoinChange(GameEvent, engine::Component*, const EventParam&);
    // gemText = Profile::Gem.
    void OnGemChange(GameEvent, engine::Component*, const EventParam&);
    // coinText = the parameter's text: a string as it stands, a number in decimal. An
    // empty or other parameter leaves the label as it is.
    void OnPreviewCoin(GameEvent, engine::Component*, const EventParam& param);

    // The text form of a bus parameter, or nothing for an empty or unknown one.
    static std::optional<std::string> ParamText(const EventParam& param);
};

}  // namespace game
