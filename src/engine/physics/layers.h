#pragma once
// The 32 physics layers: their names, masks over them, and the matrix that says which
// pairs of layers touch each other.
//
// Layer names are project settings: the built-in ones are fixed, the game's own names are
// set once by content at start-up (`Layers::SetName(8, "Ground")`) and then only read.
// The table belongs to the run: each World starts with the built-in names only, and the
// static calls below work on the current world's table. Main thread only.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/status.h"

namespace engine {

inline constexpr int LAYER_COUNT = 32;

// Built-in layers; every other layer starts unnamed.
inline constexpr int DEFAULT_LAYER = 0;
inline constexpr int TRANSPARENT_FX_LAYER = 1;
inline constexpr int IGNORE_RAYCAST_LAYER = 2;
inline constexpr int WATER_LAYER = 4;
inline constexpr int UI_LAYER = 5;

// A set of layers, one bit per layer (bit n = layer n). Converts from a raw 32-bit value,
// so `~0u` means every layer.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}  // NOLINT: implicit by design

    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask holding `layer` alone; `layer` must be in [0, 32).
    static constexpr LayerMask Of(int layer) {
        return (layer >= 0 && layer < LAYER_COUNT) ? LayerMask(1u << layer) : LayerMask(0u);
    }
    // The layers with these names. Names that no layer carries add nothing, as in the game
    // editor; check `Layers::NameToLayer` first when a missing name is an error.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LAYER_COUNT && (value >> layer) & 1u;
    }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

// What ray and sphere casts hit unless told otherwise: every layer but "Ignore Raycast".
inline constexpr LayerMask DEFAULT_RAYCAST_LAYERS = ~LayerMask::Of(IGNORE_RAYCAST_LAYER);

// The current world's table of layer names.
class Layers {
  public:
    // Names `layer` (or unnames it when `name` is empty). Fails without changing anything
    // when the layer is outside [0, 32), is built in, or the name is already another
    // layer's.
    static Status SetName(int layer, std::string_view name);
    // The layer carrying `name`, or -1 when none does.
    static int NameToLayer(std::string_view name);
    // The name of `layer`; empty when it is unnamed or outside [0, 32).
    static const std::string& LayerToName(int layer);
    // Back to the built-in names only (for a content reload).
    static void ResetNames();
};

// Which pairs of layers generate contacts and trigger events. Symmetric; every pair
// collides by default. Queries (ray, sphere cast, overlap) ignore it: they use masks.
class LayerCollisionMatrix {
  public:
    LayerCollisionMatrix() { rows_.fill(~0u); }
    // Layers must be in [0, 32).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return !Collides(a, b); }
    bool Collides(int a, int b) const { return (rows_[Index(a)] >> Index(b)) & 1u; }
    // The layers that `layer` collides with.
    LayerMask CollisionMask(int layer) const { return rows_[Index(layer)]; }
    bool operator==(const LayerCollisionMatrix&) const = default;

  private:
    static int Index(int layer) {
        ANTLINE_ASSERT(layer >= 0 && layer < LAYER_COUNT,
                       "layers are 0..31: check the value before using it as a layer");
        return layer;
    }
    std::array<uint32_t, LAYER_COUNT> rows_;
};

}  // namespace engine
