// Whether someone acts on SDL's request for desktop full screen. On X11 the
// request is a message to the window manager (EWMH's _NET_WM_STATE); on a
// display without one, or with one that does not take that message, the
// window would stay as it is while SDL takes it for full screen.
#pragma once

#include <SDL.h>

namespace front {

// False only on an X display whose root names no EWMH window manager that
// supports _NET_WM_STATE_FULLSCREEN; other video drivers make full screen
// themselves.
bool full_screen_is_managed(SDL_Window* window);

}  // namespace front
