#pragma once
// RGBA8 pixel buffers: PNG in and out (stb_image / stb_image_write), frame read-back.
// Rows are stored top row first, the way PNG files and sprite sources are laid out;
// ReadFramebuffer() flips GL's bottom-up rows accordingly.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/math/math.h"

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class Image {
  public:
    Image() = default;
    // A width × height image filled with `fill` (transparent black by default).
    Image(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // width × height × 4 bytes, rows top first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    // (x, y) with y = 0 at the top row; asserts when out of range.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 c);
    // Colour as floats 0..1 at (x, y), top-left origin.
    Color ColorAt(int x, int y) const;

    void FlipRows();
    // Image of the rectangle [x, x+w) × [y, y+h), clipped to this image.
    Image Crop(int x, int y, int w, int h) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

// Decodes a PNG (or any format stb_image reads) into RGBA8.
Result<Image> LoadPng(const std::string& path);
Result<Image> DecodeImage(const std::vector<uint8_t>& fileBytes);
// The PNG file of `image`, in memory. Invalid for an empty image.
Result<std::string> EncodePng(const Image& image);
// Writes `image` as PNG, whole or not at all (WriteFileAtomic); fails with IoError naming
// the path when it cannot.
Status WritePng(const Image& image, const std::string& path);

// Reads the colour of the currently bound GL read framebuffer, rectangle at (x, y) in GL
// pixels (bottom-left origin), into an Image whose rows are top first. Needs a current
// GL context.
Image ReadFramebuffer(int x, int y, int width, int height);

}  // namespace engine
