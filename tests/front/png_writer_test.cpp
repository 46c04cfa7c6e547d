/*
 * Writes small pictures with write_png and reads them back with libpng itself, so the writer is
 * checked by a reader that shares none of its code. Failures must return false, with the path in
 * the error when the file cannot be opened.
 */
#include "front/png/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

TEST(PngWriter, WritesPixelsThatReadBackExactly) {
  pc::Picture p;
  p.resize(3, 2);
  p.at(0, 0) = 0xFF5555;
  p.at(1, 0) = 0x00AA00;
  p.at(2, 1) = 0x123456;
  const test_support::TempDir dir("png_writer_test");
  const std::string path = (dir / "picture.png").string();
  std::string error;
  ASSERT_TRUE(front::write_png(p, path, &error)) << error;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  image.format = PNG_FORMAT_RGB;
  // The format must be set first, since PNG_IMAGE_SIZE reckons with its bytes per pixel.
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  ASSERT_EQ(image.width, 3u);
  ASSERT_EQ(image.height, 2u);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Three bytes a pixel, rows without padding: (2, 1) starts at 3 * (1 * 3 + 2) = 15.
      const size_t i = size_t(3 * (y * 3 + x));
      const uint32_t got = uint32_t(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
      EXPECT_EQ(got, p.at(x, y)) << x << "," << y;
    }
  }
}

TEST(PngWriter, ReportsAFileThatCannotBeWritten) {
  pc::Picture p;
  p.resize(1, 1);
  std::string error;
  EXPECT_FALSE(front::write_png(p, "/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
  // A picture never given a size is refused as well.
  pc::Picture empty;
  EXPECT_FALSE(front::write_png(empty, "/tmp/never.png", &error));
}

}  // namespace
