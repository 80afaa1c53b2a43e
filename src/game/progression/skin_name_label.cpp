/*
 * Writes the current skin's name in capitals to the label, once on enable and again at each skin
 * event. Without a label or a catalogue the text stays as it was.
 */
#include "game/progression/skin_name_label.h"

#include <cctype>

#include "game/progression/outfit_item.h"

namespace game {

void SkinNameLabel::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnInteractiveSkin, OnEvent(this, &SkinNameLabel::OnSkinChange));
    OnSkinChange(GameEvent::OnInteractiveSkin, this, {});
}

void SkinNameLabel::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnInteractiveSkin, OnEvent(this, &SkinNameLabel::OnSkinChange));
}

void SkinNameLabel::OnSkinChange(GameEvent, engine::Component*, const EventParam&) {
    engine::Text* label = text.Get();
    OutfitItem* skins = OutfitItem::Instance();
    if (!label || !skins) return;
    std::string name = skins->Current();
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    label->text = name;
}

}  // namespace game
