// Scrolling and clearing the text window, in the planes and directly in
// video memory.
#pragma once

namespace host {

// The text window's rows move up one character row (by rows, or pixel line
// by pixel line with smooth scrolling), or in page mode the cursor goes back
// to its top; the cursor ends on its last (or first) row.
void scroll_text_window();
// The text window cleared to the current background, the cursor at its top
// left.
void clear_text_window();

}  // namespace host
