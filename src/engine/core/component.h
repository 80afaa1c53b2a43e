#pragma once
// Component: a piece of behaviour or data on a GameObject.
//
// Life cycle (driven by the World; see world.h for the frame order):
//   Awake      once, when the component first comes into being on an active object
//              (for objects built by a scene or template recipe: after the whole
//              recipe ran, so editor-set fields are in place)
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first Update
//   FixedUpdate / Update / LateUpdate / OnGUI while enabled and active
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, at destruction (deferred to the end of the frame)
//   OnApplicationPause(bool), OnApplicationQuit from the platform
//   OnTriggerEnter(other) after the physics step, on both objects of a pair
// A component never throws out of a hook.
//
// Components are copied by Instantiate through their copy constructor: hold other
// objects as Ref<T> (remapped inside the copy), never as raw pointers.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const;
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}

    // Which per-frame hooks a type overrides, so the world calls only those.
    enum Hooks : uint8_t { kFixed = 1, kUpdate = 2, kLate = 4, kGui = 8 };

  private:
    friend class GameObject;
    friend class World;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    GameObject* owner_ = nullptr;  // set by GameObject; the owner outlives its components
    CloneFn clone_ = nullptr;
    uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
    int32_t listSlot_ = -1;  // index in the world's component list
};

// Detects at compile time which hooks T overrides (a hook inherited from Component has
// the member-pointer type of Component).
template <class T>
constexpr uint8_t HooksOf() {
    uint8_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        h |= Component::kFixed;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        h |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        h |= Component::kLate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) h |= Component::kGui;
    return h;
}

}  // namespace engine
