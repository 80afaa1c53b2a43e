/*
 * Converts between 32-bit layer masks and lists of layer names or numbers. Building a mask
 * combines the entries through Bit, so duplicates change nothing and an empty list gives 0.
 * Reading back walks bits 0 to 31, so results come in ascending layer order.
 */
#include "game/core/layer_mask_extensions.h"

#include "engine/physics/layers.h"

namespace game {
namespace {

uint32_t Bit(int32_t layer) {
    // Shifting a 32-bit value by 32 or more is undefined in C++, so the count is cut to 0 to 31:
    // layer 33 becomes bit 1.
    return 1u << (static_cast<uint32_t>(layer) & 31u);
}

}  // namespace

bool LayerMaskExtensions::Contains(uint32_t mask, int32_t layer) {
    // Adding a bit that is already set leaves the mask as it was: 0b0110 contains layer 2, while
    // layer 0 would turn it into 0b0111.
    return (mask | Bit(layer)) == mask;
}

uint32_t LayerMaskExtensions::Create(std::span<const std::string> layerNames) {
    return NamesToMask(layerNames);
}

uint32_t LayerMaskExtensions::Create(std::span<const int32_t> layerNumbers) {
    return LayerNumbersToMask(layerNumbers);
}

uint32_t LayerMaskExtensions::NamesToMask(std::span<const std::string> layerNames) {
    uint32_t mask = 0;
    for (const std::string& name : layerNames) mask |= Bit(engine::Layers::NameToLayer(name));
    return mask;
}

uint32_t LayerMaskExtensions::LayerNumbersToMask(std::span<const int32_t> layerNumbers) {
    uint32_t mask = 0;
    for (int32_t layer : layerNumbers) mask |= Bit(layer);
    return mask;
}

uint32_t LayerMaskExtensions::Inverse(uint32_t mask) {
    return ~mask;
}

uint32_t LayerMaskExtensions::AddToMask(uint32_t mask, std::span<const std::string> layerNames) {
    return mask | NamesToMask(layerNames);
}

uint32_t LayerMaskExtensions::RemoveFromMask(uint32_t mask,
                                             std::span<const std::string> layerNames) {
    // Adds the bits to the complement and inverts back: removing layer 1 from 0b0111 leaves
    // 0b0101. Bits that were not set stay clear.
    return ~(~mask | NamesToMask(layerNames));
}

std::vector<std::string> LayerMaskExtensions::MaskToNames(uint32_t mask) {
    std::vector<std::string> names;
    for (int layer = 0; layer < 32; ++layer) {
        if (!(mask & Bit(layer))) continue;
        const std::string& name = engine::Layers::LayerToName(layer);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

std::vector<int32_t> LayerMaskExtensions::MaskToNumbers(uint32_t mask) {
    std::vector<int32_t> numbers;
    for (int32_t layer = 0; layer < 32; ++layer)
        if (mask & Bit(layer)) numbers.push_back(layer);
    return numbers;
}

std::string LayerMaskExtensions::MaskToString(uint32_t mask, std::string_view delimiter) {
    std::string out;
    for (const std::string& name : MaskToNames(mask)) {
        // MaskToNames returns no empty names, so out is empty only before the first one and no
        // delimiter leads the text.
        if (!out.empty()) out += delimiter;
        out += name;
    }
    return out;
}

}  // namespace game
