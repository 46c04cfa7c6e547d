// File names between DOS and the host's directory: DOS spells them in code
// page 437 and cuts each component to 8.3; the host keeps them in UTF-8.
#pragma once

#include <optional>
#include <string>

namespace pc::dos {

// A component cut as DOS cuts it: the name to 8 characters and the extension,
// after the first dot, to 3 ("VERYLONGNAME.TEXT" is VERYLONG.TEX). Null for a
// second dot, which DOS refuses. "." and ".." stay as they are.
std::optional<std::string> cut_to_8_3(const std::string& component);

// A DOS name (code page 437 bytes) as the host spells it, in UTF-8.
std::string host_name_of(const std::string& dos_name);

// A host name as DOS spells it; null when it is not UTF-8 or holds a
// character that code page 437 has not.
std::optional<std::string> dos_name_of(const std::string& host_name);

}  // namespace pc::dos
