// Golden pictures: PNG files under tests/client/golden that a person has
// looked at, compared pixel for pixel with what a run shows. Running the
// tests with KEL_UPDATE_GOLDEN=1 in the environment writes the pictures of
// the run in their place instead (see golden/README.md).
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>

#include "front/png/png_writer.h"
#include "pc/video/picture.h"

namespace client_test {

// Judges a picture against a stored PNG and gives the answer as a gtest result that carries its
// own message. The name becomes a path under GOLDEN_DIR; then the picture is either written there,
// which succeeds without comparing, or the stored file is decoded and the two are compared by size
// and then by pixel.
inline std::string golden_path(const std::string& name) {
  return std::string(GOLDEN_DIR) + "/" + name + ".png";
}

// Returns false when the file cannot be opened or decoded; picture is resized only after both
// steps succeed, so a failure leaves it as it was.
inline bool read_png(const std::string& path, pc::Picture* picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  // Must be set before PNG_IMAGE_SIZE, which depends on it: RGB takes three bytes a pixel, the
  // step the loop below uses.
  image.format = PNG_FORMAT_RGB;
  std::string rgb(PNG_IMAGE_SIZE(image), '\0');
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return false;
  picture->resize(int(image.width), int(image.height));
  for (size_t i = 0; i < picture->pixels.size(); ++i) {
    // Read as unsigned, since a plain char above 7F may be negative and would spoil the OR. Bytes
    // 12 34 56 become 0x123456.
    const auto* p = reinterpret_cast<const uint8_t*>(rgb.data() + 3 * i);
    picture->pixels[i] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  return true;
}

inline ::testing::AssertionResult matches_golden(const pc::Picture& shown,
                                                 const std::string& name) {
  const std::string path = golden_path(name);
  const char* update = std::getenv("KEL_UPDATE_GOLDEN");
  // Only the exact value 1 writes; unset, empty or 0 compares.
  if (update != nullptr && std::string(update) == "1") {
    std::string error;
    if (!front::write_png(shown, path, &error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess() << "written " << path;
  }
  pc::Picture golden;
  if (!read_png(path, &golden)) {
    return ::testing::AssertionFailure() << path << " cannot be read";
  }
  // Equal sizes are needed before the loops, which use shown's bounds to index golden.
  if (golden.width != shown.width || golden.height != shown.height) {
    return ::testing::AssertionFailure()
           << "the picture is " << shown.width << "x" << shown.height << ", " << path << " "
           << golden.width << "x" << golden.height;
  }
  int differ = 0;
  int first_x = -1, first_y = -1;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if (shown.at(x, y) == golden.at(x, y)) continue;
      // True only at the first difference, which in this scan order is the leftmost one in the
      // topmost differing row.
      if (differ++ == 0) {
        first_x = x;
        first_y = y;
      }
    }
  }
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differ << " pixels differ from " << path
                                       << ", the first at (" << first_x << ", " << first_y << ")";
}

}  // namespace client_test
