/*
 * Expands a pattern in one pass from left to right: plain text is copied and directives are
 * replaced as they are met. Inserted values are not scanned again, so a % inside one stays text.
 */
#include "front/i18n/message_format.h"

namespace front {

std::string format_message(std::string_view pattern, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;  // the value a plain %s takes
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    if (pattern[i + 1] == 's') {
      if (next < values.size()) out += values[next];
      ++next;
      ++i;
      continue;
    }
    size_t j = i + 1;
    size_t number = 0;
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && number < 1000) {
      number = number * 10 + size_t(pattern[j] - '0');
      ++j;
    }
    // For "%2$s" at i = 0, number is 2 and j stops on the '$' at 2; i moves to the 's' at 3 and
    // the loop steps past it.
    if (number > 0 && j + 1 < pattern.size() && pattern[j] == '$' && pattern[j + 1] == 's') {
      if (number <= values.size()) out += values[number - 1];
      i = j + 1;
      continue;
    }
    out += '%';
  }
  return out;
}

}  // namespace front
