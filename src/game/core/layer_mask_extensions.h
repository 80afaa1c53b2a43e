#pragma once
// LayerMaskExtensions: layer masks built from and read back as layer names or numbers.
// A mask is a 32-bit set of the engine's layers, bit n for layer n; names come from the
// physics layer table (engine::Layers). Shift counts are taken modulo 32, as the
// engine's shifts are: a name that is not a layer (layer number -1) sets bit 31.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LayerMaskExtensions {
  public:
    LayerMaskExtensions() = delete;

    // True when every bit of the layer is already in the mask.
    static bool Contains(uint32_t mask, int32_t layer);
    static uint32_t Create(std::span<const std::string> layerNames);
    static uint32_t Create(std::span<const int32_t> layerNumbers);
    static uint32_t NamesToMask(std::span<const std::string> layerNames);
    static uint32_t LayerNumbersToMask(std::span<const int32_t> layerNumbers);
    static uint32_t Inverse(uint32_t mask);
    static uint32_t AddToMask(uint32_t mask, std::span<const std::string> layerNames);
    static uint32_t RemoveFromMask(uint32_t mask, std::span<const std::string> layerNames);
    // Names of the set layers in layer order, skipping layers without a name.
    static std::vector<std::string> MaskToNames(uint32_t mask);
    static std::vector<int32_t> MaskToNumbers(uint32_t mask);
    static std::string MaskToString(uint32_t mask, std::string_view delimiter = ", ");
};

}  // namespace game
