/*
 * Checks a compiled catalogue held in memory and copies its messages into a hash map. parse()
 * settles the byte order from the magic number, then uses one Reader to fetch the original and the
 * translation at the same index of the two tables. One bad string rejects the whole catalogue. The
 * map owns its strings, so the input bytes are not needed after parse() returns.
 */
#include "front/i18n/mo_catalogue.h"

#include <cctype>
#include <cstdint>

namespace front {

namespace {

constexpr uint32_t kMagic = 0x950412DE;
// The magic number of a big-endian file as it appears when read in little-endian order.
constexpr uint32_t kSwappedMagic = 0xDE120495;
constexpr size_t kHeaderBytes = 28;

class Reader {
 public:
  Reader(std::string_view bytes, bool big_endian) : bytes_(bytes), big_endian_(big_endian) {}

  // Put together byte by byte, so neither the host's byte order nor the alignment matters. There
  // is no range check here: the caller must know that four bytes lie at `at`.
  uint32_t word(uint64_t at) const {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = static_cast<unsigned char>(bytes_[size_t(at) + size_t(i)]);
      v |= uint32_t(b) << (big_endian_ ? 8 * (3 - i) : 8 * i);
    }
    return v;
  }

  // String `index` of the table at `table`: its length and offset, and the
  // NUL that msgfmt writes after it.
  std::optional<std::string_view> string(uint32_t table, uint32_t index) const {
    // Sums are taken in 64 bits, since two 32-bit values from the file could wrap round and pass
    // the range checks.
    const uint64_t entry = uint64_t(table) + uint64_t(index) * 8;
    if (entry + 8 > bytes_.size()) return std::nullopt;
    const uint64_t length = word(entry);
    const uint64_t offset = word(entry + 4);
    // With >= rather than >, the byte at offset + length is itself inside the file and can be
    // tested for the NUL.
    if (offset + length >= bytes_.size() || bytes_[size_t(offset + length)] != '\0') {
      return std::nullopt;
    }
    return bytes_.substr(size_t(offset), size_t(length));
  }

 private:
  std::string_view bytes_;
  bool big_endian_;
};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The header's charset (the translation of the empty msgid: lines of
// "Name: value"), where it names one.
bool is_utf8_header(std::string_view header) {
  const std::string h = lower(header);
  const size_t at = h.find("charset=");
  // A header that names no charset is taken as UTF-8.
  if (at == std::string::npos) return true;
  const size_t start = at + 8;
  const size_t end = h.find_first_of(" \t\n;", start);
  const std::string charset = h.substr(start, end == std::string::npos ? end : end - start);
  return charset == "utf-8" || charset == "utf8";
}

}  // namespace

std::optional<MoCatalogue> MoCatalogue::parse(std::string_view bytes, std::string* why) {
  if (bytes.size() < kHeaderBytes) {
    *why = "shorter than a catalogue's header";
    return std::nullopt;
  }
  const uint32_t magic = Reader(bytes, false).word(0);
  if (magic != kMagic && magic != kSwappedMagic) {
    *why = "not a compiled message catalogue";
    return std::nullopt;
  }
  const Reader r(bytes, magic == kSwappedMagic);
  // The high half of the revision word is the major number; 0 and 1 are accepted, whatever the
  // minor number in the low half.
  if ((r.word(4) >> 16) > 1) {
    *why = "a catalogue of an unknown revision";
    return std::nullopt;
  }
  const uint32_t count = r.word(8);
  const uint32_t originals = r.word(12);
  const uint32_t translations = r.word(16);
  MoCatalogue catalogue;
  for (uint32_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> original = r.string(originals, i);
    const std::optional<std::string_view> translation = r.string(translations, i);
    if (!original || !translation) {
      *why = "damaged: string " + std::to_string(i) + " lies past the end";
      return std::nullopt;
    }
    // A plural message is "singular\0plural", its translation the forms
    // one after the other.
    const std::string_view id = original->substr(0, original->find('\0'));
    // Without a NUL, find() gives npos and substr() keeps the whole string.
    const std::string_view text = translation->substr(0, translation->find('\0'));
    if (id.empty()) {
      if (!is_utf8_header(text)) {
        *why = "not in UTF-8";
        return std::nullopt;
      }
      continue;
    }
    // An untranslated message is left out, so find() gives nullptr for it and not an empty text.
    // Of two equal msgids, emplace() keeps the first.
    if (!text.empty()) catalogue.translations_.emplace(id, text);
  }
  return catalogue;
}

const std::string* MoCatalogue::find(std::string_view msgid) const {
  const auto it = translations_.find(std::string(msgid));
  return it == translations_.end() ? nullptr : &it->second;
}

}  // namespace front
