/*
 * Turns adapter kinds into setting names and back, with adapter_name holding the spellings for
 * both directions.
 */
#include "pc/video/adapter_kind.h"

namespace pc {

const char* adapter_name(AdapterKind kind) {
  switch (kind) {
    case AdapterKind::kCga:
      return "cga";
    case AdapterKind::kEga:
      return "ega";
    case AdapterKind::kVga:
      return "vga";
    case AdapterKind::kHercules:
      return "hercules";
  }
  return "?";
}

std::optional<AdapterKind> parse_adapter(std::string_view name) {
  // A new kind must be listed here too, or its name gives nullopt.
  for (AdapterKind k :
       {AdapterKind::kCga, AdapterKind::kEga, AdapterKind::kVga, AdapterKind::kHercules}) {
    if (name == adapter_name(k)) return k;
  }
  return std::nullopt;
}

}  // namespace pc
