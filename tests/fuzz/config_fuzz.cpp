// The configuration file with any bytes: it is taken, or refused with a
// message that names the file and the line and shows nothing of the file
// raw (no NUL, no control byte, nothing that is not UTF-8); the settings it
// gives go through the machine's checks as the environment's do. Never a
// crash, never a read out of the text, never a loop.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "front/runner/config_file.h"
#include "front/runner/machine_settings.h"

namespace {

bool is_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    }
    i += n;
  }
  return true;
}

// A message as kel_em shows it: text only.
void check_message(const std::string& message, const std::string& start) {
  if (message.compare(0, start.size(), start) != 0) __builtin_trap();
  for (const char c : message) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') __builtin_trap();
  }
  if (!is_utf8(message)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::map<std::string, std::string> variables = {{"HOME", "/home/pupil"}};
  const front::Getenv environment = [&](const char* name) -> const char* {
    const auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  };
  std::string error;
  const auto file = front::parse_config(text, "kel_em.conf", environment, &error);
  if (!file) {
    check_message(error, "kel_em.conf line ");
    return 0;
  }
  // What the file sets, through the checks of the machine's settings.
  std::string why;
  if (!front::read_machine_settings(front::settings_getenv(environment, *file), &why)) {
    check_message(front::setting_error_text(why, environment, *file), "");
  }
  return 0;
}
