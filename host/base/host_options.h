// The host's command-line settings, filled once before the banner and read
// only afterwards.
#pragma once

#include <cstdint>

#include "api/bios_video.h"

namespace host {

// The adapter, held as the BIOS mode number of its graphics mode; Hercules
// graphics is no BIOS mode, and the card is held as the mode of its text.
enum AdapterKind : uint16_t {
  kNoAdapter = 0,
  kCga = api::kVideoMode320x200x4,
  kHercules = api::kVideoModeMonochromeText,
  kEga = api::kVideoMode320x200x16,
};

struct HostOptions {
  uint16_t adapter = kNoAdapter;       // forced by an option, then the detected one
  uint8_t no_bleed = 0x00;             // /B
  uint16_t monochrome = 0x0000;        // /NB
  uint16_t no_mouse = 0x0000;          // /NM
  uint16_t printer_port = 0;           // 0 LPT1, 1 LPT2 (/LPT2), 2 LPT3 (/LPT3)
  uint16_t printer_line_setting = 24;  // /Q: 20
};

enum class OptionsResult { kOk, kBad };

// Reads the arguments (the words of the command tail, program name not
// included) into `options`, which holds the start values.
OptionsResult read_options(HostOptions& options, const char* const* words, int count);

}  // namespace host
