// A compiled message catalogue, a GNU .mo file as msgfmt writes it (the
// gettext manual, "The Format of GNU MO Files"): a header of 32-bit words in
// either byte order (magic number 950412DEh, revision, the number of
// strings, the offsets of the tables of original and translated strings),
// then per string its length and offset, each string ending with a NUL.
// kel_em reads its own catalogues rather than through the C library's
// gettext(), which translates only for a locale the system has generated.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace front {

class MoCatalogue {
 public:
  // The catalogue in `bytes`; nothing, with *why said, for a file that is
  // short, damaged (a table or string past its end, a string without its
  // NUL), of an unknown revision, or in a character set other than UTF-8.
  static std::optional<MoCatalogue> parse(std::string_view bytes, std::string* why);

  // The translation of `msgid`, or nullptr when the catalogue has none. Of
  // a message with plural forms, the msgid and the translation are the
  // singular's.
  const std::string* find(std::string_view msgid) const;
  size_t size() const { return translations_.size(); }

 private:
  std::unordered_map<std::string, std::string> translations_;
};

}  // namespace front
