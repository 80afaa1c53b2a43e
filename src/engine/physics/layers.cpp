/*
 * Keeps the run's table of layer names and edits the matrix of colliding layer pairs. The static
 * Layers calls all go through Table(), which fetches the current run's table, and GetMask builds
 * its masks from the same name lookup.
 */
#include "engine/physics/layers.h"

#include "engine/core/run_local.h"

namespace engine {
namespace {

struct NameTable {
    std::array<std::string, LAYER_COUNT> names;
    NameTable() { Reset(); }
    void Reset() {
        // Clearing everything first drops the game's own names; the built-in ones are then put
        // back.
        names.fill(std::string());
        names[DEFAULT_LAYER] = "Default";
        names[TRANSPARENT_FX_LAYER] = "TransparentFX";
        names[IGNORE_RAYCAST_LAYER] = "Ignore Raycast";
        names[WATER_LAYER] = "Water";
        names[UI_LAYER] = "UI";
    }
};

const RunLocal<NameTable> gTable;

NameTable& Table() {
    return gTable.Get();
}

bool IsBuiltIn(int layer) {
    return layer == DEFAULT_LAYER || layer == TRANSPARENT_FX_LAYER ||
           layer == IGNORE_RAYCAST_LAYER || layer == WATER_LAYER || layer == UI_LAYER;
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    // An unknown name gives -1, which Of turns into an empty mask, so it adds nothing; a repeated
    // name sets the same bit again.
    for (std::string_view name : names) mask = mask | Of(Layers::NameToLayer(name));
    return mask;
}

Status Layers::SetName(int layer, std::string_view name) {
    if (layer < 0 || layer >= LAYER_COUNT) {
        return Status::Error(StatusCode::Invalid, "layer " + std::to_string(layer) +
                                                      " is outside 0..31; cannot name it \"" +
                                                      std::string(name) + "\"");
    }
    if (IsBuiltIn(layer)) {
        return Status::Error(StatusCode::Invalid,
                             "layer " + std::to_string(layer) + " is the built-in layer \"" +
                                 Table().names[layer] + "\" and keeps its name");
    }
    // An empty name skips the search, because many layers may be unnamed at once. Giving a layer
    // the name it already has is allowed.
    const int owner = name.empty() ? -1 : NameToLayer(name);
    if (owner >= 0 && owner != layer) {
        return Status::Error(StatusCode::Invalid, "layer name \"" + std::string(name) +
                                                      "\" already belongs to layer " +
                                                      std::to_string(owner));
    }
    Table().names[layer] = std::string(name);
    return Status::Ok();
}

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Table().names;
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Returned by reference, so the empty result has to outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= LAYER_COUNT) return none;
    return Table().names[layer];
}

void Layers::ResetNames() {
    Table().Reset();
}

// Writes both rows to keep the matrix symmetric: ignoring 8 and 9 clears bit 9 of row 8 and bit 8
// of row 9. Index asserts both layers before any row is touched.
void LayerCollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
    const uint32_t bitA = 1u << Index(a);
    const uint32_t bitB = 1u << Index(b);
    if (ignore) {
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    } else {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    }
}

}  // namespace engine
