// The SDL window that shows the machine's picture: resizable, the picture
// placed by display_layout.h with black borders, full screen on request.
#pragma once

#include <SDL.h>

#include <string>

#include "front/window/display_layout.h"
#include "pc/video/picture.h"

namespace front {

class SdlWindow {
 public:
  // Opens the window at that size; on failure ok() is false and error()
  // says why.
  SdlWindow(const std::string& title, int width, int height);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  void toggle_full_screen();
  // Draws the picture and presents it.
  void show(const pc::Picture& picture);
  // Draws the last picture again (after a resize or an expose).
  void redraw();
  // The rectangle the last picture was shown in, in window coordinates.
  DisplayRect picture_rect() const;
  void set_mouse_grab(bool grab);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0;
  int texture_height_ = 0;
  std::string error_;
};

}  // namespace front
