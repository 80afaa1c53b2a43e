/*
 * Lays out one chapter's row of dots for a given level and, when a level ends, animates the
 * current dot into its passed look. Start runs Init, which sets dotAmount from the dot group's
 * child count. OnLevelEnd loops over that stored count and finds its dot by the look Init left
 * active, so it depends on Init having run. The event listener is added in OnEnable and removed in
 * OnDisable.
 */
#include "game/ui/level_bar.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/core/level_choice.h"

namespace game {

namespace {

engine::GameObject* Child(engine::GameObject& parent, int index) {
    engine::Transform* t = parent.transform().GetChild(index);
    return t ? &t->gameObject() : nullptr;
}

void SetChildActive(engine::GameObject& parent, int index, bool active) {
    if (engine::GameObject* c = Child(parent, index)) c->SetActive(active);
}

}  // namespace

void LevelBar::SetStatus(engine::GameObject& dot, int32_t status) {
    for (int i = 0; i < 3; ++i) SetChildActive(dot, i, status == i);
}

void LevelBar::SetSpecial(engine::GameObject& dot, bool isSpecial) {
    SetChildActive(dot, 3, !isSpecial);
    SetChildActive(dot, 4, isSpecial);
}

// Adding dots before the second remainder brings a negative result into 0 .. dots - 1. With 5
// dots, level 7 gives place 1 and a fill of 0.25; level 0 gives (-1 + 5) % 5 = 4, a full line.
float LevelBar::FillFraction(int32_t level, int32_t dots) {
    if (dots < 2) return 1.0f;
    // In 64 bits: a stored level may be anything from -2^31 to 2^31 - 1.
    const int64_t inChapter = ((int64_t{level} - 1) % dots + dots) % dots;
    return (1.0f / static_cast<float>(dots - 1)) * static_cast<float>(inChapter);
}

void LevelBar::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnLevelEnd, OnEvent(this, &LevelBar::OnLevelEnd));
}

void LevelBar::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnLevelEnd, OnEvent(this, &LevelBar::OnLevelEnd));
}

void LevelBar::Start() {
    Init(LevelChoice::CurrentLevelNumber());
}

void LevelBar::Init(int32_t level) {
    gameObject().SetActive(startAppearLevel <= level);
    engine::GameObject* group = dotGroup.Get();
    if (!group) {
        engine::Log::Error("Error: dotGroup is null!");
        return;
    }
    dotAmount = group->transform().childCount();
    if (dotAmount <= 0) return;  // nothing to lay out (and no chapter length to divide by)
    // Dot numbers are worked out in 64 bits: the last chapter below 2^31 runs past it.
    const int64_t chapter = (int64_t{level} - 1) / dotAmount;
    chapterIndex = static_cast<int32_t>(chapter);
    // With 5 dots and level 7, chapter is 1 and first is 6: the dots read 6 to 10, the second is
    // current and 10 gets the special marker.
    const int64_t first = chapter * dotAmount + 1;
    for (int i = 0; i < dotAmount; ++i) {
        engine::GameObject* dot = Child(*group, i);
        engine::GameObject* numberObject = dot ? Child(*dot, 3) : nullptr;
        engine::Text* label = numberObject ? numberObject->GetComponent<engine::Text>() : nullptr;
        // A dot without a number label is left as it stands, status and marker included. Numbers
        // go by child index, so the dots after it keep theirs.
        if (!label) continue;
        const int64_t n = first + i;
        label->text = std::to_string(n);
        SetStatus(*dot, n == level ? CURRENT : n < level ? PASSED : AHEAD);
        SetSpecial(*dot, n % dotAmount == 0);
    }
    if (engine::UiImage* f = fill.Get()) f->fillAmount = FillFraction(level, dotAmount);
}

void LevelBar::OnLevelEnd(GameEvent, engine::Component*, const EventParam&) {
    engine::CanvasGroup* group = barGroup.Get();
    if (!group) return;
    group->gameObject().SetActive(true);
    engine::GameObject* dots = dotGroup.Get();
    if (!dots) return;
    for (int i = 0; i < dotAmount; ++i) {
        engine::GameObject* dot = Child(*dots, i);
        engine::GameObject* current = dot ? Child(*dot, CURRENT) : nullptr;
        // The active CURRENT child is the only record of which dot to pop.
        if (!current || !current->activeSelf()) continue;
        // The scale drops to 0.9 at once and stays there through the delay, then the tween takes
        // it up to 1.1.
        dot->transform().localScale = engine::Vector3(0.9f);
        // The tween ends 1.35 s from now, when the dot may be gone, so the callback holds a Ref
        // and checks it.
        engine::Ref<engine::GameObject> popped(dot);
        engine::Tweens::Scale(dot->transform(), 1.1f, 0.35f)
            .SetDelay(1.0f)
            .SetEase(engine::Ease::InOutBack)
            .OnComplete([popped] {
                if (engine::GameObject* d = popped.Get()) {
                    SetChildActive(*d, PASSED, true);
                    SetChildActive(*d, CURRENT, false);
                }
            });
    }
}

}  // namespace game
