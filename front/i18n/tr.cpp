/*
 * Loads the catalogue on the first lookup and answers later ones from the same object.
 */
#include "front/i18n/tr.h"

#include <cstdlib>
#include <system_error>

#include "front/i18n/catalogue_search.h"
#include "front/i18n/message_languages.h"

namespace front {

const MoCatalogue& run_catalogue() {
  static const MoCatalogue catalogue = [] {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, self is empty, and so are the locale directory and the
    // catalogue.
    return find_catalogue(message_languages(std::getenv), locale_dir_of(self));
  }();
  return catalogue;
}

std::string_view translated(const char* msgid) {
  const std::string* text = run_catalogue().find(msgid);
  // The view points into the static catalogue or at msgid itself; nothing is copied.
  return text == nullptr ? std::string_view(msgid) : std::string_view(*text);
}

}  // namespace front
