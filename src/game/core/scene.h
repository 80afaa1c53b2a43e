#pragma once
// Scene: the common base of scene root controllers (the reward scenes, the chest room,
// the shop, ...). A scene's root object carries one component derived from it, so code
// that walks the loaded scenes can tell a scene's controller from its other parts
// (`GetComponent<game::Scene>()` on a root, `FindObjectsOfType<game::Scene>()`).
//
// It has no fields and no behaviour of its own: its first-frame and per-frame hooks are
// the empty ones of engine::Component, so a derived controller that overrides neither
// costs nothing per frame, and one that does may call `Scene::Start()` /
// `Scene::Update()` without effect. Not to be confused with engine::Scene, the loaded
// set of objects the controller lives in.

#include "engine/core/component.h"

namespace game {

class Scene : public engine::Component {};

}  // namespace game
