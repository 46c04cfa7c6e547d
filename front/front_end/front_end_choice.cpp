/*
 * Settles which front end a run gets, in two steps. read_display_choice() turns the environment
 * into a choice without opening anything; make_front_end() then builds the object, trying the
 * window first unless the choice is headless. Both sides of the #ifdef supply kWindowBuilt and
 * window_front(), so the code after the #endif is the same with or without SDL2. A null from
 * window_front() means falling back to headless.
 */
#include "front/front_end/front_end_choice.h"

#include <cctype>
#include <cstdlib>

#include "front/front_end/headless_front.h"
#include "front/i18n/tr.h"

#ifdef KEL_EM_HAVE_WINDOW
#include <SDL.h>

#include "front/window/display_probe.h"
#include "front/window/window_front.h"

namespace front {
namespace {

constexpr bool kWindowBuilt = true;

std::unique_ptr<FrontEnd> window_front(DisplayChoice choice, const WindowSettings& window,
                                       std::ostream& errors) {
  // The probe is for the tentative choice alone: kWindow skips it, so a window asked for by name
  // is not quietly replaced by a headless run here.
  if (choice == DisplayChoice::kWindowIfThere && !window_display_available()) {
    const char* display = std::getenv("DISPLAY");
    errors << "kel_em: "
           << tr("no window could be opened on DISPLAY=%s (%s); the run goes on headless", display,
                 SDL_GetError())
           << "\n";
    return nullptr;
  }
  return std::make_unique<WindowFront>(window);
}

}  // namespace
}  // namespace front
#else
namespace front {
namespace {

constexpr bool kWindowBuilt = false;

std::unique_ptr<FrontEnd> window_front(DisplayChoice, const WindowSettings&, std::ostream&) {
  return nullptr;
}

}  // namespace
}  // namespace front
#endif

namespace front {

std::optional<DisplayChoice> read_display_choice(const Getenv& getenv, std::string* error) {
  const char* value = getenv("KEL_EM_DISPLAY");
  std::string display = value == nullptr ? std::string() : std::string(value);
  // Lower case makes Window and WINDOW work too. The cast is needed because tolower() is undefined
  // for negative char values other than EOF.
  for (char& c : display) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (display == "window") {
    if (!kWindowBuilt) {
      *error = tr("KEL_EM_DISPLAY=window: this build has no window front end (SDL2 was not found)");
      return std::nullopt;
    }
    return DisplayChoice::kWindow;
  }
  if (display == "headless") return DisplayChoice::kHeadless;
  if (!display.empty()) {
    *error = tr("KEL_EM_DISPLAY=%s: use window or headless", display);
    return std::nullopt;
  }
  // Reached when KEL_EM_DISPLAY is unset or empty. An empty DISPLAY counts as none, and a build
  // without the window goes headless without a message.
  const char* x_display = getenv("DISPLAY");
  if (kWindowBuilt && x_display != nullptr && *x_display != '\0') {
    return DisplayChoice::kWindowIfThere;
  }
  return DisplayChoice::kHeadless;
}

std::unique_ptr<FrontEnd> make_front_end(DisplayChoice choice, const WindowSettings& window,
                                         std::ostream& errors) {
  if (choice != DisplayChoice::kHeadless) {
    if (std::unique_ptr<FrontEnd> front = window_front(choice, window, errors)) return front;
  }
  return std::make_unique<HeadlessFront>();
}

}  // namespace front
