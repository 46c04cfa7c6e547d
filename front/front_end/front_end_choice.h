// The choice of the front end, made once per run: what KEL_EM_DISPLAY asks
// for, and when it says nothing, a desktop window if $DISPLAY names a display
// where one opens. This is the one place that knows whether this build has
// the desktop window (SDL2).
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "front/front_end/front_end.h"
#include "front/front_end/window_settings.h"
#include "front/runner/machine_settings.h"

namespace front {

enum class DisplayChoice { kHeadless, kWindow, kWindowIfThere };

// What the environment asks for; nullopt, with the message, for a value of
// KEL_EM_DISPLAY that is not one, or a window this build has not.
std::optional<DisplayChoice> read_display_choice(const Getenv& getenv, std::string* error);

// The front end of the choice; kWindowIfThere looks for a desktop display
// here, and is headless without one, saying so on `errors` when $DISPLAY
// named one.
std::unique_ptr<FrontEnd> make_front_end(DisplayChoice choice, const WindowSettings& window,
                                         std::ostream& errors);

}  // namespace front
