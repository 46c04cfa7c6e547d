// Writing pictures and printed sheets as PNG files.
#pragma once

#include <string>

#include "pc/devices/printed_page.h"
#include "pc/video/picture.h"

namespace front {

// Returns false, with the reason in *error, when the file cannot be written.
bool write_png(const pc::Picture& picture, const std::string& path, std::string* error);

// A printed sheet as a black and white PNG file (1 bit a pixel) that gives
// its resolution, so that a viewer can show it at its size on paper.
bool write_page_png(const pc::PrintedPage& page, const std::string& path, std::string* error);

}  // namespace front
