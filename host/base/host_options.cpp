/*
 * Turns command-line words into HostOptions fields: each word is looked up in a fixed table,
 * ignoring case, and a switch on the matching row stores its setting. The first unknown word or
 * second adapter option ends the reading with kBad, and what earlier words stored stays in place.
 */
#include "host/base/host_options.h"

#include "host/base/text.h"

namespace host {

namespace {

enum class Option : uint8_t {
  kCga,
  kHercules,
  kEga,
  kNoBleed,
  kMonochrome,
  kNoMouse,
  kPins24,
  kLpt2,
  kLpt3
};

struct OptionWord {
  const char* word;
  Option option;
};

// Compared in this order; the first match applies.
constexpr OptionWord kOptionTable[] = {
    {"/CGA", Option::kCga},   {"/HRC", Option::kHercules},  {"/EGA", Option::kEga},
    {"/B", Option::kNoBleed}, {"/NB", Option::kMonochrome}, {"/NM", Option::kNoMouse},
    {"/Q", Option::kPins24},  {"/LPT2", Option::kLpt2},     {"/LPT3", Option::kLpt3},
};

// Needs o.adapter to start as kNoAdapter. For "/CGA /EGA" the first word stores kCga; the second
// returns false and leaves kCga there.
bool force_adapter(HostOptions& o, uint16_t adapter) {
  if (o.adapter != kNoAdapter) return false;  // a second adapter option, even the same one
  o.adapter = adapter;
  return true;
}

}  // namespace

OptionsResult read_options(HostOptions& o, const char* const* words, int count) {
  for (int i = 0; i < count; ++i) {
    const OptionWord* match = nullptr;
    for (const OptionWord& w : kOptionTable) {
      if (text::equal_ignoring_case(words[i], w.word)) {
        match = &w;
        break;
      }
    }
    // "/LPT1" has no row, so naming the default port is refused as well.
    if (match == nullptr) return OptionsResult::kBad;
    switch (match->option) {
      case Option::kCga:
        if (!force_adapter(o, kCga)) return OptionsResult::kBad;
        break;
      case Option::kHercules:
        if (!force_adapter(o, kHercules)) return OptionsResult::kBad;
        break;
      case Option::kEga:
        if (!force_adapter(o, kEga)) return OptionsResult::kBad;
        break;
      case Option::kNoBleed:
        o.no_bleed = 0xFF;
        break;
      case Option::kMonochrome:
        o.monochrome = 0xFFFF;
        break;
      case Option::kNoMouse:
        o.no_mouse = 0xFFFF;
        break;
      case Option::kPins24:
        o.printer_line_setting = 20;
        break;
      case Option::kLpt2:
        // Counted from zero; with both "/LPT2" and "/LPT3" given, the later word wins.
        o.printer_port = 1;
        break;
      case Option::kLpt3:
        o.printer_port = 2;
        break;
    }
  }
  return OptionsResult::kOk;
}

}  // namespace host
