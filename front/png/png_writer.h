// Writing a picture as a PNG file (8-bit RGB).
#pragma once

#include <string>

#include "pc/video/picture.h"

namespace front {

// Returns false, with the reason in *error, when the file cannot be written.
bool write_png(const pc::Picture& picture, const std::string& path, std::string* error);

}  // namespace front
