// The display adapter a machine has.
#pragma once

#include <optional>
#include <string_view>

namespace pc {

enum class AdapterKind { kCga, kEga, kVga, kHercules };

// "cga", "ega", "vga", "hercules": the names of the machine settings.
const char* adapter_name(AdapterKind kind);
std::optional<AdapterKind> parse_adapter(std::string_view name);

}  // namespace pc
