// The host's command-line options, read from the words of its command tail.
#include "host/base/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::HostOptions;
using host::OptionsResult;

struct Expected {
  uint16_t adapter = host::kNoAdapter;
  uint8_t no_bleed = 0x00;
  uint16_t monochrome = 0x0000;
  uint16_t no_mouse = 0x0000;
  uint16_t printer_port = 0;
  uint16_t printer_line_setting = 24;
};

struct AcceptedCase {
  std::vector<std::string> words;
  Expected options;
};

OptionsResult read(const std::vector<std::string>& words, HostOptions& options) {
  std::vector<const char*> pointers;
  for (const std::string& w : words) pointers.push_back(w.c_str());
  return host::read_options(options, pointers.data(), int(pointers.size()));
}

std::string joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += " [" + w + "]";
  return s.empty() ? "(no words)" : s;
}

TEST(HostOptionsTest, AcceptedCommandLinesSetTheirOptions) {
  const AcceptedCase cases[] = {
      {{}, {}},
      {{"/CGA"}, {.adapter = host::kCga}},
      {{"/HRC"}, {.adapter = host::kHercules}},
      {{"/EGA"}, {.adapter = host::kEga}},
      // Letter case does not matter.
      {{"/ega"}, {.adapter = host::kEga}},
      {{"/hRc"}, {.adapter = host::kHercules}},
      {{"/b"}, {.no_bleed = 0xFF}},
      {{"/NB"}, {.monochrome = 0xFFFF}},
      {{"/nm"}, {.no_mouse = 0xFFFF}},
      {{"/q"}, {.printer_line_setting = 20}},
      {{"/LPT2"}, {.printer_port = 1}},
      {{"/lpt3"}, {.printer_port = 2}},
      // The last printer port given wins.
      {{"/LPT3", "/LPT2"}, {.printer_port = 1}},
      {{"/LPT2", "/LPT3"}, {.printer_port = 2}},
      // Only an adapter option may not come twice.
      {{"/NM", "/nm", "/B", "/B"}, {.no_bleed = 0xFF, .no_mouse = 0xFFFF}},
      {{"/Q", "/NB", "/CGA", "/NM", "/B", "/LPT3"},
       {.adapter = host::kCga,
        .no_bleed = 0xFF,
        .monochrome = 0xFFFF,
        .no_mouse = 0xFFFF,
        .printer_port = 2,
        .printer_line_setting = 20}},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(joined(c.words));
    HostOptions o;
    ASSERT_EQ(read(c.words, o), OptionsResult::kOk);
    EXPECT_EQ(o.adapter, c.options.adapter);
    EXPECT_EQ(o.no_bleed, c.options.no_bleed);
    EXPECT_EQ(o.monochrome, c.options.monochrome);
    EXPECT_EQ(o.no_mouse, c.options.no_mouse);
    EXPECT_EQ(o.printer_port, c.options.printer_port);
    EXPECT_EQ(o.printer_line_setting, c.options.printer_line_setting);
  }
}

TEST(HostOptionsTest, RefusedCommandLines) {
  const std::vector<std::string> cases[] = {
      {"/X"},
      {"/LPT1"},  // LPT1 is the default, not an option
      {"/LPT4"},
      {"/LPT"},
      {"CGA"},  // an option starts with a slash
      {"/"},
      {"/CG"},
      {"/CGAX"},
      {"/NMX"},
      {"-NM"},
      {"file.txt"},
      {"/CGA", "/CGA"},  // a second adapter option, even the same one
      {"/CGA", "/EGA"},
      {"/ega", "/HRC"},
      {"/HRC", "/NM", "/hrc"},
      {"/NM", "/Q", "/bad"},  // good options before a bad one do not save it
  };
  for (const std::vector<std::string>& words : cases) {
    SCOPED_TRACE(joined(words));
    HostOptions o;
    EXPECT_EQ(read(words, o), OptionsResult::kBad);
  }
}

}  // namespace
