/*
 * Writes small generated images to PNG files and reads them back, then checks in memory that
 * flipping and cropping move the right pixels. Gradient() gives pixels that differ by position, so
 * a swapped row, column or channel shows up. The file tests work in a folder of their own, made
 * before each test and removed after it.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

class ImageFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so tests running at the same time do not
        // delete each other's files.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("antline_image_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

// Red follows x, green follows y and alpha falls with x, so losing alpha is noticed too. Values
// stay distinct up to x = 6 and y = 8; beyond that the bytes wrap.
Image Gradient(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.Set(x, y,
                      {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 30), 7,
                       static_cast<uint8_t>(255 - x)});
        }
    }
    return image;
}

TEST_F(ImageFiles, PngRoundTripKeepsEveryPixel) {
    const Image original = Gradient(5, 3);
    ASSERT_TRUE(WritePng(original, Path("a.png")).ok());
    Result<Image> loaded = LoadPng(Path("a.png"));
    ASSERT_TRUE(loaded.ok()) << loaded.status().message();
    EXPECT_EQ(loaded->width(), 5);
    EXPECT_EQ(loaded->height(), 3);
    EXPECT_EQ(loaded->pixels(), original.pixels());
}

TEST_F(ImageFiles, BadFilesAreReportedWithTheirPath) {
    Result<Image> missing = LoadPng(Path("missing.png"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.status().code(), StatusCode::NotFound);
    EXPECT_NE(missing.status().message().find("missing.png"), std::string::npos);

    std::ofstream(Path("junk.png")) << "not an image at all";
    Result<Image> junk = LoadPng(Path("junk.png"));
    ASSERT_FALSE(junk.ok());
    EXPECT_EQ(junk.status().code(), StatusCode::Corrupt);

    // WritePng() does not create missing folders, and its message must name the file.
    const Status unwritable = WritePng(Gradient(2, 2), Path("no/such/folder/x.png"));
    EXPECT_EQ(unwritable.code(), StatusCode::IoError);
    EXPECT_NE(unwritable.message().find("x.png"), std::string::npos);
    EXPECT_EQ(WritePng(Image(), Path("empty.png")).code(), StatusCode::Invalid);
}

TEST(Image, FlipAndCrop) {
    Image image = Gradient(4, 3);
    // Column 1 has green 0 in the top row and 60 in the bottom one, so the two pixels cannot be
    // confused.
    const Rgba8 top = image.At(1, 0), bottom = image.At(1, 2);
    image.FlipRows();
    EXPECT_EQ(image.At(1, 0), bottom);
    EXPECT_EQ(image.At(1, 2), top);

    // From (2, 1) in a 4 by 3 image, 2 columns and 2 rows remain of the 10 asked for.
    const Image crop = image.Crop(2, 1, 10, 10);  // clipped to the image
    EXPECT_EQ(crop.width(), 2);
    EXPECT_EQ(crop.height(), 2);
    EXPECT_EQ(crop.At(0, 0), image.At(2, 1));
    // A start outside the image gives an empty image rather than an error.
    EXPECT_TRUE(image.Crop(9, 9, 3, 3).empty());
}

}  // namespace
}  // namespace engine
