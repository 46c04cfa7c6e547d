/*
 * Writes PNG files through libpng: a screen picture as 24-bit RGB, a printed page as one-bit grey.
 * Both writers open the file, create libpng's structures, run an encoder that turns a libpng error
 * into false, destroy the structures and flush. A caller that wants no message may pass a null
 * error.
 */
#include "front/png/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "front/i18n/tr.h"

namespace front {

namespace {

// Closes the file on every way out of a writer. The result of fclose() is dropped here, which is
// why the writers call fflush() themselves before reporting success.
struct FileCloser {
  FILE* f;
  ~FileCloser() {
    if (f) std::fclose(f);
  }
};

// libpng reports errors by longjmp; everything with a destructor lives
// outside the function that calls setjmp.
bool encode(png_structp png, png_infop info, const pc::Picture& picture,
            std::vector<png_bytep>& rows) {
  // setjmp() gives 0 at first; a libpng error jumps back here with another value. The caller then
  // still destroys the structures.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

// PNG's grey is 0 for black; the sheet's bits are 1 for ink.
bool encode_page(png_structp png, png_infop info, const pc::PrintedPage& page) {
  if (setjmp(png_jmpbuf(png))) return false;
  // An inch is 0.0254 m, so dots per inch times 10000 / 254 is dots per metre: 254 would give
  // 10000. Multiplying first keeps the integer division from losing more than a fraction of a dot.
  constexpr png_uint_32 kPixelsPerMetre = png_uint_32(pc::PrintedPage::kDotsPerInch * 10000 / 254);
  png_set_IHDR(png, info, pc::PrintedPage::kWidth, pc::PrintedPage::kHeight, 1, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, kPixelsPerMetre, kPixelsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  // libpng flips the bits in its own copy of a row as it writes, so the page stays unchanged.
  png_set_invert_mono(png);
  for (int y = 0; y < pc::PrintedPage::kHeight; ++y) {
    png_write_row(png, page.bits + size_t(y) * pc::PrintedPage::kStride);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool write_page_png(const pc::PrintedPage& page, const std::string& path, std::string* error) {
  FileCloser file{std::fopen(path.c_str(), "wb")};
  if (file.f == nullptr) {
    if (error) *error = tr("%s: %s", path, std::strerror(errno));
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    // png may be null here too, which libpng accepts.
    png_destroy_write_struct(&png, nullptr);
    if (error) *error = tr("out of memory");
    return false;
  }
  png_init_io(png, file.f);
  const bool ok = encode_page(png, info, page);
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    if (error) *error = tr("%s: PNG encoding failed", path);
    return false;
  }
  // Data may still sit in stdio's buffer, so a full disk may show only now.
  if (std::fflush(file.f) != 0) {
    if (error) *error = tr("%s: %s", path, std::strerror(errno));
    return false;
  }
  return true;
}

bool write_png(const pc::Picture& picture, const std::string& path, std::string* error) {
  // Tested before fopen(), so an empty picture does not truncate a file already at that path.
  if (picture.width <= 0 || picture.height <= 0) {
    if (error) *error = tr("the picture is empty");
    return false;
  }
  FileCloser file{std::fopen(path.c_str(), "wb")};
  if (file.f == nullptr) {
    if (error) *error = tr("%s: %s", path, std::strerror(errno));
    return false;
  }
  std::vector<uint8_t> rgb(size_t(picture.width) * size_t(picture.height) * 3);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const uint32_t p = picture.pixels[i];
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7; the top byte is dropped. 0x123456
    // becomes 0x12, 0x34, 0x56.
    rgb[3 * i] = uint8_t(p >> 16);
    rgb[3 * i + 1] = uint8_t(p >> 8);
    rgb[3 * i + 2] = uint8_t(p);
  }
  // The row pointers point into rgb, so it must keep its size and outlive encode().
  std::vector<png_bytep> rows(size_t(picture.height));
  for (int y = 0; y < picture.height; ++y)
    rows[size_t(y)] = &rgb[size_t(y) * size_t(picture.width) * 3];

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    if (error) *error = tr("out of memory");
    return false;
  }
  png_init_io(png, file.f);
  const bool ok = encode(png, info, picture, rows);
  png_destroy_write_struct(&png, &info);
  if (!ok && error) *error = tr("%s: PNG encoding failed", path);
  // Flushed only after a good encoding, so that a message already set is not replaced.
  if (ok && std::fflush(file.f) != 0) {
    if (error) *error = tr("%s: %s", path, std::strerror(errno));
    return false;
  }
  return ok;
}

}  // namespace front
