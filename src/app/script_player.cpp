/*
 * Plays timed input events into a World. ApplyDue moves a cursor through the event list and hands
 * the events that have come due to Apply, which turns each into Input calls, a click on a widget
 * by its path, or a pause or resume. The walk stops at the first event still ahead, so the list
 * must be sorted by time.
 */
#include "app/script_player.h"

#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/ui/event_system.h"

namespace app {

using engine::ScriptEvent;

// next_ moves on before Apply runs and is not set back, so an event plays once even when it fails.
void ScriptPlayer::ApplyDue(engine::World& world, double frameTime) {
    // A tolerance keeps an event at t = k/60 in frame k despite float steps.
    while (next_ < events_.size() && events_[next_].t <= frameTime + 1e-6)
        Apply(world, events_[next_++]);
}

void ScriptPlayer::Apply(engine::World& world, const ScriptEvent& e) {
    engine::Input& input = world.input();
    // Picks the position: the event's screen point, else its world point seen through the main
    // camera, else where the pointer is now. An empty result skips the pointer call.
    auto point = [&]() -> std::optional<engine::Vector2> {
        if (e.screen)
            return engine::ScreenFromTopLeft(*e.screen, static_cast<float>(world.screen().height));
        if (e.world) {
            engine::Camera* cam = engine::Camera::main();
            if (!cam) {
                problems_.push_back("no main camera to place a world point");
                return std::nullopt;
            }
            // A world point is given on the ground plane: its y becomes the 3D z, at height 0.
            const engine::Vector3 s = cam->WorldToScreenPoint({e.world->x, 0.0f, e.world->y});
            return engine::Vector2(s.x, s.y);
        }
        return input.pointerPosition();
    };
    switch (e.kind) {
        case ScriptEvent::Kind::PointerDown:
            if (auto p = point()) input.PointerDown(*p);
            break;
        case ScriptEvent::Kind::PointerMove:
            if (auto p = point()) input.PointerMove(*p);
            break;
        case ScriptEvent::Kind::PointerUp:
            if (auto p = point()) input.PointerUp(*p);
            break;
        case ScriptEvent::Kind::Tap: {
            engine::Status s = engine::EventSystem::ClickByPath(world, e.name);
            if (!s.ok()) {
                problems_.push_back(s.message());
                engine::Log::Warning("Script tap: " + s.message());
            }
            break;
        }
        case ScriptEvent::Kind::KeyDown:
            input.KeyDown(e.name);
            break;
        case ScriptEvent::Kind::KeyUp:
            input.KeyUp(e.name);
            break;
        case ScriptEvent::Kind::Axis:
            input.SetAxis(e.name, e.value);
            break;
        case ScriptEvent::Kind::Pause:
            world.SendApplicationPause(true);
            break;
        case ScriptEvent::Kind::Resume:
            world.SendApplicationPause(false);
            break;
    }
}

}  // namespace app
