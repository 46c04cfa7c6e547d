// Whether SDL can open a window on this host's display ($DISPLAY on X11,
// $WAYLAND_DISPLAY on Wayland).
#pragma once

namespace front {

// Initialises SDL's video on a desktop display server and not on SDL's
// console or off-screen drivers, which would run a window nobody sees;
// false when there is none. The caller quits the video subsystem.
bool init_desktop_video();

bool window_display_available();

}  // namespace front
