#include "game/level/draw_guide.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/level/gameplay.h"

namespace game {

void DrawGuide::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnLevelStart, OnEvent(this, &DrawGuide::OnDrawStart));
}

void DrawGuide::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnLevelStart, OnEvent(this, &DrawGuide::OnDrawStart));
}

void DrawGuide::Start() {
    StartRoutine(Demonstrate());
}

engine::Routine DrawGuide::Demonstrate() {
    engine::Transform* first = transform().GetChild(0);
    if (!first) co_return;
    engine::Ref<engine::Transform> pointer(first);
    const engine::LineRenderer* line = GetComponent<engine::LineRenderer>();
    if (!line || line->positionCount() < 2) co_return;
    const float height = first->position().y;
    const engine::Vector3 origin = transform().position();
    tracePoints_.clear();
    for (const engine::Vector3& offset : line->points) {
        engine::Vector3 p = origin + offset;
        p.y = height;
        tracePoints_.push_back(p);
    }
    for (;;) {
        if (started || !pointer) co_return;
        pointer->SetPosition(tracePoints_.front());
        co_await engine::Tweens::Path(*pointer, tracePoints_, duration, 10);
        if (!pointer) co_return;
        co_await engine::Tweens::Scale(*pointer, 0.0f, SHRINK_TIME);
        traces_++;
        if (started || !pointer) co_return;
        pointer->SetPosition(tracePoints_.front());
        co_await engine::Tweens::Scale(*pointer, GROWN_SCALE, GROW_TIME);
        co_await engine::wait::Seconds(PAUSE_TIME);
    }
}

void DrawGuide::OnDrawStart(GameEvent, engine::Component*, const EventParam&) {
    started = true;
    if (engine::Transform* pointer = transform().GetChild(0))
        engine::Tweens::Scale(*pointer, 0.0f, STOP_TIME);
}

void TutorialUI::Start() {
    gameObject().SetActive(levelRequire >= Gameplay::CurrentLevelNumber());
}

void GuideHand::LateUpdate() {
    DrawGuide* g = guide.Get();
    if (!g) g = world().FindObjectOfType<DrawGuide>();
    engine::Transform* pointer =
        g && g->isActiveAndEnabled() ? g->transform().GetChild(0) : nullptr;
    engine::Camera* cam = engine::Camera::main();
    bool show = pointer && cam && pointer->gameObject().activeInHierarchy();
    engine::Vector3 screen{0};
    float scale = 0;
    if (show) {
        screen = cam->WorldToScreenPoint(pointer->position());
        scale = pointer->localScale.x / (pointerScale > 0 ? pointerScale : 1.0f);
        show = screen.z > 0 && scale > 0.01f;
    }
    if (engine::GameObject* v = visual.Get(); v && v->activeSelf() != show) v->SetActive(show);
    if (!show) return;
    transform().SetPosition({screen.x, screen.y, 0});
    transform().localScale = engine::Vector3(scale, scale, 1);
}

}  // namespace game
