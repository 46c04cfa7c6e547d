// Scrolling and clearing the text window, in the planes and directly in
// video memory.
#pragma once

namespace host {

// The window's rows move up one character row (by rows, or pixel line by
// pixel line with smooth scrolling), or in page mode the cursor goes back to
// the window's top; the cursor ends on the window's last (or first) row.
void scroll_window();
// The window cleared to the current background, the cursor at its top left.
void clear_window();

}  // namespace host
