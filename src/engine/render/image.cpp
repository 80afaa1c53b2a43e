/*
 * Builds, edits and converts pixel buffers with four bytes per pixel and no padding between rows.
 * Encoded files and byte arrays are decoded by stb_image and pass through FromStb, which copies
 * the result into an Image. On the way out EncodePng collects the PNG in a string and WritePng
 * hands that to the atomic file writer. ReadFramebuffer fills an Image from GL instead.
 */
#include "engine/render/image.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>

#include "engine/storage/file_util.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

Image::Image(int width, int height, Rgba8 fill) : width_(width), height_(height) {
    ANTLINE_ASSERT(width >= 0 && height >= 0, "Image: width and height must not be negative");
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba8 Image::At(int x, int y) const {
    ANTLINE_ASSERT(x >= 0 && y >= 0 && x < width_ && y < height_,
                   "Image::At: keep 0 <= x < width and 0 <= y < height");
    // In an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The cast comes first so
    // that the product is formed in size_t, not int.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 c) {
    ANTLINE_ASSERT(x >= 0 && y >= 0 && x < width_ && y < height_,
                   "Image::Set: keep 0 <= x < width and 0 <= y < height");
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Color Image::ColorAt(int x, int y) const {
    const Rgba8 c = At(x, y);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Swaps rows in pairs from the outside in: with 5 rows, 0 with 4 and 1 with 3, while row 2 stays.
void Image::FlipRows() {
    const size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> row(stride);
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[y * stride];
        uint8_t* b = &pixels_[(height_ - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

// Clamps the edges, not the size: in an image 10 wide, x = -2 and w = 5 give edges 0 and 3, so 3
// columns remain. A negative w or h can reverse the edges, which the Image constructor asserts on.
Image Image::Crop(int x, int y, int w, int h) const {
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    const int x1 = std::clamp(x + w, 0, width_), y1 = std::clamp(y + h, 0, height_);
    Image out(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row) {
        std::memcpy(&out.pixels_[static_cast<size_t>(row - y0) * out.width_ * 4],
                    &pixels_[(static_cast<size_t>(row) * width_ + x0) * 4],
                    static_cast<size_t>(out.width_) * 4);
    }
    return out;
}

// Takes over the stb buffer and frees it after the copy. A null `data` means decoding failed, and
// then w and h must not be used.
static Result<Image> FromStb(unsigned char* data, int w, int h, const std::string& what) {
    if (!data) {
        return Status::Error(StatusCode::Corrupt,
                             what + ": not a readable image (" + stbi_failure_reason() + ")");
    }
    Image image(w, h);
    std::memcpy(image.pixels().data(), data, static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

Result<Image> LoadPng(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Status::Error(StatusCode::NotFound, path + ": cannot open image file");
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand grey and RGB files to RGBA. JPEG files load here too, as both
    // decoders are compiled in.
    unsigned char* data = stbi_load_from_file(f, &w, &h, &channels, 4);
    std::fclose(f);
    return FromStb(data, w, h, path);
}

Result<Image> DecodeImage(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    return FromStb(data, w, h, "image data");
}

Result<std::string> EncodePng(const Image& image) {
    if (image.empty()) {
        return Status::Error(StatusCode::Invalid, "refusing to encode an empty image");
    }
    std::string png;
    // stb may deliver the file in several pieces, so each is appended. It takes a plain function
    // pointer, so the lambda captures nothing and the string travels as the context argument.
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width(), image.height(), 4,
                                image.pixels().data(), image.width() * 4)) {
        return Status::Error(StatusCode::Invalid, "cannot encode the image as PNG");
    }
    return png;
}

Status WritePng(const Image& image, const std::string& path) {
    Result<std::string> png = EncodePng(image);
    if (!png) return Status::Error(png.status().code(), path + ": " + png.status().message());
    // Whole or not at all: a full disk must not leave a cut-off picture behind.
    return WriteFileAtomic(path, *png);
}

Image ReadFramebuffer(int x, int y, int width, int height) {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    image.FlipRows();
    return image;
}

}  // namespace engine
