#include <gtest/gtest.h>

#include <map>
#include <string>

#include "front/runner/runner.h"

namespace {

TEST(DisplaySettings, WindowWhenADisplayIsThereOrAskedForHeadlessOtherwise) {
  using front::DisplayChoice;
  const struct {
    std::map<std::string, std::string> env;
    bool ok;
    DisplayChoice display;
  } cases[] = {
      {{}, true, DisplayChoice::kHeadless},
      {{{"DISPLAY", ":0"}}, true, DisplayChoice::kWindowIfThere},
      {{{"DISPLAY", ""}}, true, DisplayChoice::kHeadless},
      {{{"DISPLAY", ":0"}, {"KEL_EM_DISPLAY", "headless"}}, true, DisplayChoice::kHeadless},
      {{{"KEL_EM_DISPLAY", "window"}}, true, DisplayChoice::kWindow},
      {{{"KEL_EM_DISPLAY", "Window"}}, false, {}},
      {{{"KEL_EM_DISPLAY", "sdl"}}, false, {}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto s = front::read_runner_settings(
        [&](const char* name) -> const char* {
          const auto it = c.env.find(name);
          return it == c.env.end() ? nullptr : it->second.c_str();
        },
        &error);
    ASSERT_EQ(s.has_value(), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("KEL_EM_DISPLAY"), std::string::npos);
      continue;
    }
    EXPECT_EQ(s->display, c.display);
    EXPECT_FALSE(s->clock_set);
  }
}

}  // namespace
