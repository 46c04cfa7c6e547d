// Closing a window the way a window manager does, for tests on an X server
// that has none. Kept apart from the tests: Xlib's macros (None, Bool...)
// clash with GoogleTest's names.
#pragma once

#include <string>

// Sends WM_DELETE_WINDOW to the window, as its close button would; false
// when the display does not open.
bool close_window(const std::string& display, unsigned long window);

#include <cstdint>
#include <vector>

// The window's pixels as the X server has them (0x00RRGGBB, row by row);
// false when it cannot be read.
bool window_pixels(const std::string& display, unsigned long window, int* width, int* height,
                   std::vector<uint32_t>* pixels);

// A window of the test's own that takes the keyboard focus from every other,
// as a click on another application would; closed by close_focus_taker.
// Null when the display does not open.
void* open_focus_taker(const std::string& display);
void close_focus_taker(void* taker);
