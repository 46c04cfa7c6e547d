// The script parser with any bytes: it takes them or says, for a line, why
// not, with nothing of the line that a terminal would act on; it never
// crashes, never reads out of its text, never loops.
#include <cstddef>
#include <cstdint>
#include <string>

#include "front/runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = front::parse_script(text, &error);
  // A refusal always names its line.
  if (!script && error.compare(0, 5, "line ") != 0) __builtin_trap();
  for (const char c : error) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) __builtin_trap();
  }
  return 0;
}
