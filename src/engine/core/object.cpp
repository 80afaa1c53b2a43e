/*
 * Gives each object an id made of a slot index and a generation, and turns ids back into pointers.
 * Constructors reserve a slot and bind the object to it, and the destructor releases the slot for
 * reuse. While a CloneScope is open, the copy constructor looks up its id in the scope's map
 * instead of reserving one. All of this state is process-wide and unlocked.
 */
#include "engine/core/object.h"

#include <vector>

#include "engine/core/status.h"

namespace engine {
namespace {

// The object is null both while the slot is free and while it is reserved but not yet bound.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

// Index 0 is the "none" slot and never handed out.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> free;
    return free;
}
size_t& Live() {
    static size_t live = 0;
    return live;
}

using RemapTable = std::unordered_map<ObjectId, ObjectId, ObjectIdHash>;
RemapTable gRemapTable;
// Null means no scope is open, which an empty map alone could not tell apart from a scope with
// nothing to remap.
const RemapTable* gRemap = nullptr;

}  // namespace

ObjectId ObjectRegistry::Reserve() {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    // A fresh generation per reservation keeps every handle to the slot's past
    // occupants empty.
    slots[index].generation++;
    slots[index].object = nullptr;
    // For example, slot 1 is first handed out as {1, 1}; releasing it makes the generation 2 and
    // reserving it again gives {1, 3}, so the old id no longer matches.
    return {index, slots[index].generation};
}

void ObjectRegistry::Bind(ObjectId id, Object* object) {
    auto& slots = Slots();
    ANTLINE_ASSERT(id.index < slots.size() && slots[id.index].generation == id.generation,
                   "ObjectRegistry::Bind: bind only an id returned by Reserve()");
    // Only a slot going from empty to occupied counts, so binding again does not count twice.
    if (!slots[id.index].object && object) Live()++;
    slots[id.index].object = object;
}

void ObjectRegistry::Release(ObjectId id) {
    auto& slots = Slots();
    if (!id.IsValid() || id.index >= slots.size()) return;
    Slot& slot = slots[id.index];
    // A stale or repeated release stops here; otherwise the index would enter the free list twice
    // and two objects would share a slot.
    if (slot.generation != id.generation) return;
    if (slot.object) Live()--;
    slot.object = nullptr;
    slot.generation++;  // handles to the released object now miss
    FreeList().push_back(id.index);
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    if (!id.IsValid()) return nullptr;
    const auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectRegistry::LiveCount() {
    return Live();
}

CloneScope::CloneScope(std::unordered_map<ObjectId, ObjectId, ObjectIdHash> remap) {
    ANTLINE_ASSERT(gRemap == nullptr, "CloneScope: Instantiate may not run inside a copy");
    gRemapTable = std::move(remap);
    gRemap = &gRemapTable;
}

CloneScope::~CloneScope() {
    // Cleared before the table is emptied, so Remap returns ids unchanged from here on.
    gRemap = nullptr;
    gRemapTable.clear();
}

ObjectId CloneScope::Remap(ObjectId id) {
    if (!gRemap) return id;
    auto it = gRemap->find(id);
    return it == gRemap->end() ? id : it->second;
}

bool CloneScope::Active() {
    return gRemap != nullptr;
}

Object::Object() : id_(ObjectRegistry::Reserve()) {
    // Handles resolve from this point, although the derived parts of the object are not
    // constructed yet.
    ObjectRegistry::Bind(id_, this);
}

Object::Object(std::string name) : Object() {
    name_ = std::move(name);
}

Object::Object(std::string name, ObjectId reserved) : id_(reserved), name_(std::move(name)) {
    ObjectRegistry::Bind(id_, this);
}

Object::Object(const Object& other) : name_(other.name_) {
    // Three cases follow: an unmapped id comes back unchanged, a mapped id that already resolves
    // was taken by an earlier copy, and a mapped id that resolves to null is still waiting for
    // this one.
    const ObjectId mapped = CloneScope::Remap(other.id_);
    // Outside a clone (or for an object not reserved by it) a copy is a new object.
    if (mapped == other.id_ || ObjectRegistry::Resolve(mapped) != nullptr) {
        id_ = ObjectRegistry::Reserve();
    } else {
        id_ = mapped;
    }
    ObjectRegistry::Bind(id_, this);
}

// Runs after the derived destructors, so handles still resolve to the object while those execute.
Object::~Object() {
    ObjectRegistry::Release(id_);
}

}  // namespace engine
