// A printer that fails on purpose, for tests and for rehearsing what a class
// sees when the paper runs out.
#pragma once

#include <cstdint>

namespace pc {

struct PrinterFault {
  enum Kind : uint8_t {
    kNone,
    kOffLine,   // not selected from the start (INT 17h: 88h)
    kPaperOut,  // not busy, selected, out of paper (B0h)
    kBusy,      // busy for ever (10h)
    kError,     // not busy, selected, I/O error (98h)
  };
  Kind kind = kNone;
  // The fault shows once the printer has printed this many bytes (all but
  // kOffLine); until then it prints as a healthy one.
  uint32_t after_bytes = 0;

  friend bool operator==(const PrinterFault&, const PrinterFault&) = default;
};

}  // namespace pc
