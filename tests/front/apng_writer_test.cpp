/*
 * Writes animated PNGs from generated pictures and reads them back, once chunk by chunk through
 * the test reader and once through libpng, which sees a plain PNG. A test opens the writer on a
 * file in its own temporary folder, adds frames and closes it; the file is read only after close
 * has succeeded. The other tests cover what is refused: a frame of another size, a file without
 * frames and a folder that does not exist.
 */
#include "front/png/apng_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include "tests/support/apng_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A picture of `w` x `h` whose every pixel tells its place and `seed`.
pc::Picture pattern(int w, int h, uint32_t seed) {
  // With seed 0, pixel (1, 0) is 31 and (0, 1) is 977, so swapped rows and columns show. One more
  // in the seed adds 0x10101, which sets successive frames apart. The mask keeps 0xRRGGBB.
  pc::Picture p;
  p.resize(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      p.at(x, y) = (seed * 0x10101 + uint32_t(x * 31 + y * 977)) & 0xFFFFFF;
  }
  return p;
}

class Apng : public ::testing::Test {
 protected:
  test_support::TempDir dir_{"kel_apng_test"};
  // Built from dir_, so it must stay declared after it.
  const fs::path file_ = dir_.path() / "a.png";
};

TEST_F(Apng, EveryFrameReadsBackWithItsControlAndPixels) {
  // The single 1 x 1 frame is the case without any fdAT chunk.
  const struct {
    int width, height, fps, frames;
  } cases[] = {{5, 4, 60, 3}, {320, 200, 30, 2}, {1, 1, 60, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                 std::to_string(c.frames) + " frames");
    front::ApngWriter w;
    std::string error;
    ASSERT_TRUE(w.open(file_, c.width, c.height, c.fps, &error)) << error;
    std::vector<pc::Picture> pictures;
    for (int i = 0; i < c.frames; ++i) {
      pictures.push_back(pattern(c.width, c.height, uint32_t(i)));
      ASSERT_TRUE(w.add_frame(pictures.back()));
    }
    EXPECT_EQ(w.frames(), uint32_t(c.frames));
    ASSERT_TRUE(w.close(&error)) << error;

    const test_support::ApngFile f = test_support::read_apng(file_);
    ASSERT_TRUE(f.read) << "a bad CRC, or no IHDR first and IEND last";
    EXPECT_EQ(f.width, uint32_t(c.width));
    EXPECT_EQ(f.height, uint32_t(c.height));
    EXPECT_EQ(f.bit_depth, 8);
    EXPECT_EQ(f.colour_type, 2);
    ASSERT_TRUE(f.has_actl);
    // acTL before the first IDAT, as a viewer needs it.
    EXPECT_EQ(f.chunks[1], "acTL");
    EXPECT_EQ(f.actl_frames, uint32_t(c.frames));
    // In acTL, 0 plays means that the animation loops without end.
    EXPECT_EQ(f.plays, 0u);
    ASSERT_EQ(f.frames.size(), size_t(c.frames));
    // One sequence over fcTL and fdAT chunks alike, from 0 without a gap.
    uint32_t sequence = 0;
    // With one fdAT a frame, three frames number as fcTL 0, fcTL 1, fdAT 2, fcTL 3, fdAT 4; the
    // IDAT of the first frame carries no number.
    for (size_t i = 0; i < f.frames.size(); ++i) {
      const test_support::ApngFrame& fr = f.frames[i];
      EXPECT_EQ(fr.sequence, sequence++);
      for (const uint32_t s : fr.fdat_sequences) EXPECT_EQ(s, sequence++);
      EXPECT_EQ(fr.fdat_sequences.empty(), i == 0) << "the first frame is the IDAT";
      EXPECT_EQ(fr.width, uint32_t(c.width));
      EXPECT_EQ(fr.height, uint32_t(c.height));
      EXPECT_EQ(fr.x + fr.y, 0u);
      EXPECT_EQ(fr.delay_num, 1);
      // The delay is a fraction of a second: 1/60 at 60 frames a second.
      EXPECT_EQ(fr.delay_den, c.fps);
      EXPECT_EQ(test_support::apng_pixels(fr), pictures[i].pixels) << "frame " << i;
    }

    // A viewer without APNG shows the first frame: libpng reads it.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, file_.c_str()), 0) << image.message;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
    EXPECT_EQ(rgb[0] << 16 | rgb[1] << 8 | rgb[2], int(pictures[0].pixels[0]));
  }
}

TEST_F(Apng, AFrameOfAnotherSizeIsRefusedAndLeavesTheOthersWhole) {
  front::ApngWriter w;
  std::string error;
  ASSERT_TRUE(w.open(file_, 4, 4, 60, &error));
  EXPECT_TRUE(w.add_frame(pattern(4, 4, 1)));
  EXPECT_FALSE(w.add_frame(pattern(5, 4, 2)));
  EXPECT_TRUE(w.add_frame(pattern(4, 4, 3)));
  ASSERT_TRUE(w.close(&error)) << error;
  const test_support::ApngFile f = test_support::read_apng(file_);
  ASSERT_TRUE(f.read);
  // The refused picture must not count: 2 in acTL, not 3.
  EXPECT_EQ(f.actl_frames, 2u);
  EXPECT_EQ(f.frames.size(), 2u);
}

TEST_F(Apng, NoFrameIsNoAnimationAndAFolderThatIsNotThereIsSaid) {
  front::ApngWriter w;
  std::string error;
  ASSERT_TRUE(w.open(file_, 4, 4, 60, &error));
  EXPECT_FALSE(w.close(&error));
  EXPECT_NE(error.find("no frame"), std::string::npos) << error;
  // The same writer is opened again after its failed close. Nothing creates the folder "none", so
  // open must fail and name the path.
  EXPECT_FALSE(w.open(dir_.path() / "none" / "a.png", 4, 4, 60, &error));
  EXPECT_NE(error.find("none/a.png: "), std::string::npos) << error;
}

}  // namespace
