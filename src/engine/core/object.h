#pragma once
// Object identity and handles.
//
// Every GameObject and Component is an Object with a generational id registered in the
// process-wide ObjectRegistry (one registry like one heap: ids never repeat, so a handle
// from a finished test or an unloaded scene reads as none). Everything that holds on to
// an object across frames holds a Ref<T>, which resolves through the registry and reads
// as empty once its object has been destroyed.
//
// Cloning: while Instantiate copies a hierarchy it opens a CloneScope that maps every
// original id of the copied sub-tree to the id reserved for its copy. Copy-constructing
// an Object takes its reserved id, and copying a Ref<T> remaps it, so a component's
// plain copy constructor already points its references at the copy.

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 means none
    uint32_t generation = 0;
    bool IsValid() const { return index != 0; }
    bool operator==(const ObjectId&) const = default;
};

struct ObjectIdHash {
    size_t operator()(const ObjectId& id) const {
        return (static_cast<size_t>(id.index) << 32) ^ id.generation;
    }
};

class Object;

// Slots of live objects. Main thread only.
class ObjectRegistry {
  public:
    static ObjectId Reserve();
    static void Bind(ObjectId id, Object* object);
    static void Release(ObjectId id);
    // The live object of the id, or nullptr when it is none or destroyed.
    static Object* Resolve(ObjectId id);
    static size_t LiveCount();
};

// Active while Instantiate copies a sub-tree. Scopes do not nest.
class CloneScope {
  public:
    explicit CloneScope(std::unordered_map<ObjectId, ObjectId, ObjectIdHash> remap);
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;
    // The copy's id for an id inside the copied sub-tree; any other id unchanged.
    static ObjectId Remap(ObjectId id);
    static bool Active();
};

class Object {
  public:
    Object();
    explicit Object(std::string name);
    Object(const Object& other);  // takes the reserved id inside a CloneScope
    // Binds an id obtained from ObjectRegistry::Reserve().
    Object(std::string name, ObjectId reserved);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

  private:
    ObjectId id_;
    std::string name_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    // Qualified: a component may have a field of its own named `id`.
    Ref(const T* object) : id_(object ? object->Object::id() : ObjectId{}) {}  // NOLINT
    Ref(const Ref& other) : id_(CloneScope::Remap(other.id_)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : id_(CloneScope::Remap(other.id())) {}  // NOLINT
    Ref& operator=(const Ref& other) {
        id_ = CloneScope::Remap(other.id_);
        return *this;
    }

    // The object, or nullptr once it has been destroyed (or was never set).
    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    ObjectId id_;
};

}  // namespace engine
