/*
 * Converts file names between code page 437 bytes and UTF-8, and shortens a component to 8.3.
 * Bytes below 80h pass unchanged both ways; the cp437 tables decide the rest. The functions share
 * no state, and none changes the case of a name. What cannot be expressed comes back as null,
 * never as a replacement character.
 */
#include "pc/dos/dos_names.h"

#include <cstdint>

#include "pc/video/cp437.h"

namespace pc::dos {

namespace {
constexpr size_t kNameLength = 8;
constexpr size_t kExtensionLength = 3;

// Three bytes are enough, as the characters of code page 437 all lie below U+10000. U+00E9 becomes
// C3 A9.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}
}  // namespace

std::optional<std::string> cut_to_8_3(const std::string& component) {
  // These must leave early, as the rule against a second dot would refuse "..".
  if (component == "." || component == "..") return component;
  const size_t dot = component.find('.');
  const std::string base = component.substr(0, std::min(dot, component.size()));
  if (dot == std::string::npos) return base.substr(0, kNameLength);
  const std::string ext = component.substr(dot + 1);
  if (ext.find('.') != std::string::npos) return std::nullopt;
  // The dot stays even with nothing after it: "NAME." is unchanged, and ".profile" becomes ".pro".
  return base.substr(0, kNameLength) + "." + ext.substr(0, kExtensionLength);
}

std::string host_name_of(const std::string& dos_name) {
  std::string out;
  for (const char c : dos_name) {
    const auto b = uint8_t(c);
    if (b < 0x80) {
      out += c;
    } else {
      append_utf8(out, cp437::to_unicode(b));
    }
  }
  return out;
}

std::optional<std::string> dos_name_of(const std::string& host_name) {
  std::string out;
  for (size_t i = 0; i < host_name.size();) {
    const auto b = uint8_t(host_name[i]);
    if (b < 0x80) {
      out += char(b);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else {
      return std::nullopt;  // four bytes: beyond code page 437; or not UTF-8
    }
    // Refuses a sequence cut off by the end of the name before its bytes are read.
    if (i + size_t(extra) >= host_name.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto c = uint8_t(host_name[i + size_t(k)]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      // Each following byte adds six bits: C3 A9 starts as 3 and becomes E9h.
      cp = (cp << 6) | (c & 0x3F);
    }
    const uint8_t code = cp437::from_unicode(cp);
    if (code < 0x80) return std::nullopt;  // no code, or a picture of a control code
    out += char(code);
    i += size_t(extra) + 1;
  }
  return out;
}

}  // namespace pc::dos
