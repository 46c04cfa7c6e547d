#include "front/window/window_manager.h"

#include <SDL_syswm.h>

#if defined(KEL_EM_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace front {

#if defined(KEL_EM_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The atoms of a property of the root window, as an array Xlib allocated
// (null when there is none); *count of them.
Atom* root_atoms(Display* d, const char* name, Atom type, unsigned long* count) {
  *count = 0;
  // Only an atom that exists: one nobody interned names no property.
  const Atom property = XInternAtom(d, name, True);
  if (property == 0) return nullptr;
  Atom actual_type = 0;
  int format = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), property, 0, 4096, False, type, &actual_type,
                         &format, count, &after, &data) != Success ||
      actual_type != type || format != 32) {
    if (data != nullptr) XFree(data);
    *count = 0;
    return nullptr;
  }
  return reinterpret_cast<Atom*>(data);
}

}  // namespace

bool full_screen_is_managed(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  Display* d = info.info.x11.display;
  // An EWMH window manager names its check window on the root, and the
  // states it acts on in _NET_SUPPORTED. (A manager that died may leave
  // both behind: then full screen stays as the window is, as without this
  // check.)
  unsigned long count = 0;
  Atom* check = root_atoms(d, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &count);
  const bool named = check != nullptr && count == 1;
  if (check != nullptr) XFree(check);
  if (!named) return false;
  Atom* supported = root_atoms(d, "_NET_SUPPORTED", XA_ATOM, &count);
  const Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", True);
  bool found = false;
  for (unsigned long i = 0; supported != nullptr && full != 0 && i < count; ++i) {
    found = found || supported[i] == full;
  }
  if (supported != nullptr) XFree(supported);
  return found;
}

#else

bool full_screen_is_managed(SDL_Window*) {
  return true;
}

#endif

}  // namespace front
