// The window's own keys, as the key table over the picture (Ctrl+F1) lists
// them.
#pragma once

#include "front/i18n/tr.h"

namespace front {

// Pairs a key combination, spelled as it is shown, with what it does; tr_noop only marks the
// description for translation, so the code that shows it has to look the translation up.
struct WindowKey {
  const char* keys;
  const char* what;
};

// Only a list: a row added here makes no key work.
inline constexpr WindowKey kWindowKeys[] = {
    {"Alt+Enter", tr_noop("full screen")},
    {"Alt+Pause", tr_noop("pause, go on")},
    {"Alt+F12", tr_noop("fast while held")},
    {"Ctrl+F1", tr_noop("these keys, shown and hidden")},
    {"Ctrl+F5", tr_noop("screenshot (kel_em-NNNN.png)")},
    {"Ctrl+Shift+F5", tr_noop("screenshot as shown")},
    {"Ctrl+F6", tr_noop("record keys and mouse")},
    {"Ctrl+Shift+F6", tr_noop("capture the sound (WAV)")},
    {"Alt+Shift+F5", tr_noop("capture video and sound")},
    {"Ctrl+F7/F8", tr_noop("volume down/up")},
    {"Ctrl+F9", tr_noop("end the run")},
    {"Ctrl+F10", tr_noop("capture/release the mouse")},
    {"Ctrl+F11", tr_noop("sound off/on")},
};

}  // namespace front
