// The window's own keys, as the key table over the picture (Ctrl+F1) lists
// them.
#pragma once

namespace front {

struct WindowKey {
  const char* keys;
  const char* what;
};

inline constexpr WindowKey kWindowKeys[] = {
    {"Alt+Enter", "full screen"},
    {"Alt+Pause", "pause, go on"},
    {"Alt+F12", "fast while held"},
    {"Ctrl+F1", "these keys, shown and hidden"},
    {"Ctrl+F5", "screenshot (kel_em-NNNN.png)"},
    {"Ctrl+Shift+F5", "screenshot as shown"},
    {"Ctrl+F6", "record keys and mouse"},
    {"Ctrl+F7/F8", "volume down/up"},
    {"Ctrl+F9", "end the run"},
    {"Ctrl+F10", "capture/release the mouse"},
    {"Ctrl+F11", "sound off/on"},
};

}  // namespace front
