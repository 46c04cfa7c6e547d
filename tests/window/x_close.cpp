#include "x_close.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
  XSendEvent(d, window, False, NoEventMask, &e);
  XCloseDisplay(d);
  return true;
}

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
