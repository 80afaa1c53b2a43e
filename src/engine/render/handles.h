#pragma once
// Generational handles of renderer resources. A default handle is none; a handle whose
// resource was destroyed stays invalid for ever (its generation no longer matches), so
// drawing with it draws nothing instead of drawing whatever reused the slot.

#include <cstdint>
#include <functional>

namespace engine {

template <class Tag>
struct RenderHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: none
    bool IsValid() const { return generation != 0; }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const RenderHandle&) const = default;
    auto operator<=>(const RenderHandle&) const = default;
};

using MeshId = RenderHandle<struct MeshTag>;
using TextureId = RenderHandle<struct TextureTag>;
using RenderTargetId = RenderHandle<struct RenderTargetTag>;

}  // namespace engine

template <class Tag>
struct std::hash<engine::RenderHandle<Tag>> {
    size_t operator()(const engine::RenderHandle<Tag>& h) const noexcept {
        return (static_cast<size_t>(h.generation) << 32) ^ h.index;
    }
};
