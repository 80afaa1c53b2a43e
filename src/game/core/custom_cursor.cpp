#include "game/core/custom_cursor.h"

#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/platform/system_cursor.h"
#include "engine/ui/event_system.h"

namespace game {

void CustomCursor::Awake() {
    if (engine::GameObject* c = customCursor.Get()) c->SetActive(false);
}

bool CustomCursor::OverArena() const {
    engine::World& w = world();
    // Tested before the ray, so a panel in front of the arena counts as interface even where the
    // ray would hit.
    if (engine::EventSystem::Of(w).IsPointerOverUi()) return false;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    engine::RayHit hit;
    return engine::Physics::Raycast(cam->ScreenPointToRay(w.input().pointerPosition()), hit, 200,
                                    arenaLayers, false);
}

void CustomCursor::Update() {
    engine::GameObject* c = customCursor.Get();
    if (!c) return;
    const engine::Vector2 p = world().input().pointerPosition();
    c->transform().SetPosition({p.x, p.y, 0});
    // A mouse exists only in a window; headless runs keep the cursor object hidden.
    const bool show = showOverArena && !engine::Application::Get(world()).headless && OverArena();
    if (show != showing_) {
        showing_ = show;
        c->SetActive(show);
        engine::SystemCursor::Of(world()).SetVisible(!show);
    }
}

void CustomCursor::OnDisable() {
    // While showing_ is false this component has no hidden system pointer to bring back.
    if (!showing_) return;
    showing_ = false;
    if (engine::GameObject* c = customCursor.Get()) c->SetActive(false);
    engine::SystemCursor::Of(world()).SetVisible(true);
}

}  // namespace game
