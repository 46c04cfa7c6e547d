/*
 * Acts as a window manager and as a second client for the window tests, over X connections of its
 * own. Closing a window and reading its pixels open a connection and drop it before they return.
 * The focus taker keeps its connection between its two calls, because its window lasts only as
 * long as that connection.
 */
#include "x_close.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// True means the request was sent, not that the window has closed.
bool close_window(const std::string& display, unsigned long window) {
  Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With no event mask the message goes to the client that created the window; XCloseDisplay
  // flushes it out.
  XSendEvent(d, window, False, NoEventMask, &e);
  XCloseDisplay(d);
  return true;
}

// The outputs are written only on success.
bool window_pixels(const std::string& display, unsigned long window, int* width, int* height,
                   std::vector<uint32_t>* pixels) {
  Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) return false;
  XWindowAttributes a{};
  bool ok = XGetWindowAttributes(d, window, &a) != 0;
  XImage* image =
      ok ? XGetImage(d, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap)
         : nullptr;
  if (image != nullptr) {
    *width = a.width;
    *height = a.height;
    // Rows follow one another without padding: in a window 1000 wide, x = 5, y = 2 is element
    // 2005.
    pixels->resize(size_t(a.width) * size_t(a.height));
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        (*pixels)[size_t(y) * size_t(a.width) + size_t(x)] =
            uint32_t(XGetPixel(image, x, y) & 0xFFFFFF);
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(d);
  return image != nullptr;
}

namespace {

struct FocusTaker {
  Display* display;
  Window window;
};

}  // namespace

void* open_focus_taker(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) return nullptr;
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 32, 32, 0, 0, 0);
  XMapWindow(d, w);
  XSync(d, False);
  // A window can take the focus once it is viewable.
  for (int i = 0; i < 100; ++i) {
    XWindowAttributes a{};
    XGetWindowAttributes(d, w, &a);
    if (a.map_state == IsViewable) break;
    XSync(d, False);
  }
  // Focusing a window that is not viewable is a BadMatch error, on which Xlib's default handler
  // ends the process.
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  return new FocusTaker{d, w};
}

// Takes null, so a failed open needs no check.
void close_focus_taker(void* taker) {
  auto* t = static_cast<FocusTaker*>(taker);
  if (t == nullptr) return;
  XDestroyWindow(t->display, t->window);
  XCloseDisplay(t->display);
  delete t;
}
