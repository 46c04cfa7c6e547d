#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "front/front_end/front_end_choice.h"
#include "front/runner/runner.h"
#include "pc/machine.h"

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
      {{{"KEL_EM_DISPLAY", "Window"}}, true, DisplayChoice::kWindow},  // any case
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

// An environment variable set (or unset, for nullptr) for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) old_ = old;
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A window is opened only where a display answers: the choice made when
// $DISPLAY is merely set falls back to headless, with its virtual clock, if
// no server is there; asked for outright, it is the window, with real time.
TEST(FrontEndChoice, AWindowIfThereIsOneOnlyWhereADisplayAnswers) {
  const ScopedEnv display("DISPLAY", ":9999");  // no server
  const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  const struct {
    front::DisplayChoice choice;
    pc::ClockKind clock;
  } cases[] = {
      {front::DisplayChoice::kHeadless, pc::ClockKind::kVirtual},
      {front::DisplayChoice::kWindowIfThere, pc::ClockKind::kVirtual},
      {front::DisplayChoice::kWindow, pc::ClockKind::kReal},
  };
  for (const auto& c : cases) {
    std::ostringstream errors;
    EXPECT_EQ(front::make_front_end(c.choice, {}, errors)->default_clock(), c.clock)
        << int(c.choice);
    // Falling back to headless where $DISPLAY named a display is said.
    EXPECT_EQ(errors.str().rfind("kel_em: no window could be opened on DISPLAY=:9999 (", 0) == 0,
              c.choice == front::DisplayChoice::kWindowIfThere)
        << errors.str();
  }
}

}  // namespace
