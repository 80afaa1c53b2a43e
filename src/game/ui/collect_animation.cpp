/*
 * Plays a burst of reusable icons that fly to a target. Awake fills the pool, OnEnable may start a
 * run, and Collect schedules all the tweens at once and returns. The rest happens in tween
 * callbacks, which check their Refs because the component or an icon may be gone by then.
 */
#include "game/ui/collect_animation.h"

#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/core/sfx_const.h"
#include "game/core/sound_manager.h"

namespace game {

void CollectAnimation::Awake() {
    engine::Transform* first = transform().GetChild(0);
    // Without a template the pool stays empty, and Collect then only signals completion.
    if (!first) return;
    engine::GameObject& icon = first->gameObject();
    icon.SetActive(false);
    icons.clear();
    for (int32_t i = 0; i < amount; ++i) {
        engine::GameObject& copy = world().Instantiate(icon, &transform());
        copy.SetActive(false);
        icons.emplace_back(&copy);
    }
}

void CollectAnimation::OnEnable() {
    if (!autoStart) return;
    if (delay <= 0) {
        Collect();
        return;
    }
    engine::Ref<CollectAnimation> self(this);
    engine::Tweens::DelayedCall(delay, [self] {
        if (CollectAnimation* c = self.Get()) c->Collect();
    });
}

float CollectAnimation::CompletionDelay(float distance, int n) const {
    return distance / moveSpeed + EXPLODE_TIME + 0.05f * static_cast<float>(n);
}

void CollectAnimation::Collect(std::function<void()> onComplete,
                               std::function<void(float)> onStep) {
    const int n = static_cast<int>(icons.size());
    engine::Transform* goal = target.Get();
    const engine::Vector3 destination = goal ? goal->position() : transform().position();
    const float distance = glm::distance(transform().position(), destination);
    // One flight time, measured from the origin and not from each burst point, serves every icon,
    // so landings keep their 0.08 s spacing.
    const float flight = distance / moveSpeed;
    engine::Ref<CollectAnimation> self(this);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* icon = icons[static_cast<size_t>(i)].Get();
        if (!icon) continue;
        icon->SetActive(true);
        engine::Transform& t = icon->transform();
        // An earlier run leaves the icon at the target, so it is put back first.
        t.localPosition = engine::Vector3(0);
        engine::Tweens::LocalMove(t, world().random().InsideUnitSphere() * radius, EXPLODE_TIME);
        // Five icons give 0, 0.25, 0.5, 0.75 and 1; the n > 1 test avoids dividing by zero.
        const float p = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        engine::Ref<engine::GameObject> iconRef(icon);
        engine::Tweens::Move(t, destination, flight)
            .SetDelay(EXPLODE_TIME + 0.08f * static_cast<float>(i))
            .OnComplete([self, iconRef, onStep, p] {
                SoundManager::Play(SFXConst::COIN_LAND(), 0.8f);
                // The tween holds its own copy of onStep, so this runs even after the component
                // has gone, unlike stepEvent.
                if (onStep) onStep(p);
                if (CollectAnimation* c = self.Get()) c->stepEvent.Invoke(p);
                if (engine::GameObject* g = iconRef.Get()) g->SetActive(false);
            });
    }
    engine::Tweens::DelayedCall(CompletionDelay(distance, n), [self, onComplete] {
        if (onComplete) onComplete();
        if (CollectAnimation* c = self.Get()) c->completeEvent.Invoke();
    });
}

}  // namespace game
