// Closing a window the way a window manager does, for tests on an X server
// that has none. Kept apart from the tests: Xlib's macros (None, Bool...)
// clash with GoogleTest's names.
#pragma once

#include <string>

// Sends WM_DELETE_WINDOW to the window, as its close button would; false
// when the display does not open.
bool close_window(const std::string& display, unsigned long window);
