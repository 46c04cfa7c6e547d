// The SDL window that shows the machine's picture: resizable, the picture
// placed and scaled by display_layout.h with black borders, full screen on
// request (with or without a window manager), and a short message over the
// picture when the user's keys do something that shows nowhere else.
#pragma once

#include <SDL.h>

#include <string>

#include "front/front_end/window_settings.h"
#include "front/window/display_layout.h"
#include "pc/video/picture.h"

namespace front {

class SdlWindow {
 public:
  // Opens the window for pictures of about that size; on failure ok() is
  // false and error() says why.
  SdlWindow(const std::string& title, const WindowSettings& settings, int picture_width,
            int picture_height);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  void set_title(const std::string& title);
  // Desktop full screen, the picture scaled and centred on the display; off
  // again, the window has the size and place it had before.
  void set_full_screen(bool full);
  void toggle_full_screen();
  // Asks for the keyboard focus, which on a display without a window
  // manager nobody else gives a window that is clicked.
  void take_focus();
  bool has_focus() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }
  // Draws the picture and presents it.
  void show(const pc::Picture& picture);
  // Draws the last picture again (after a resize or an expose).
  void redraw();
  // The rectangle the last picture was shown in, in window coordinates.
  DisplayRect picture_rect() const;
  // How many glyphs a line of a message holds from its place to the
  // window's right edge.
  int message_columns() const;
  void set_mouse_grab(bool grab);
  // Shows `text` over the picture for a few seconds, or for `ms`.
  void show_message(const std::string& text, uint64_t ms = 0);
  // Takes a message off once its time is up.
  void expire_message();
  bool has_message() const { return message_ != nullptr; }
  // A mark that stays at the picture's top right corner until it is set
  // empty (PAUSE while the machine stands); like a message, never in a
  // screenshot.
  void set_mark(const std::string& text);
  // Lines shown in the middle of the picture until set empty (the window's
  // key table); never in a screenshot either.
  void set_panel(const std::string& lines);
  // The last picture as the window shows it, scaled into picture_rect(),
  // without the message; false when the renderer cannot read it back.
  bool shown_picture(pc::Picture& out);

 private:
  void draw_picture(const DisplayRect& r);
  void draw_message();
  // `text` as a texture of light grey glyphs on black, a glyph of margin
  // round it; each '\n' starts a line.
  SDL_Texture* label(const std::string& text, int* width, int* height);

  DisplayMode mode_;
  SDL_Window* window_ = nullptr;
  // The window's place and size before full screen, and whether the window
  // itself covers the display (no window manager made full screen).
  SDL_Rect windowed_{};
  bool covering_ = false;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0;
  int texture_height_ = 0;
  // Sharp-bilinear's whole-number enlargement, drawn sharp, shown smooth.
  SDL_Texture* prescaled_ = nullptr;
  Prescale prescale_;
  SDL_Texture* message_ = nullptr;
  int message_width_ = 0;
  int message_height_ = 0;
  Uint64 message_until_ = 0;
  SDL_Texture* mark_ = nullptr;
  int mark_width_ = 0;
  int mark_height_ = 0;
  SDL_Texture* panel_ = nullptr;
  int panel_width_ = 0;
  int panel_height_ = 0;
  std::string error_;
};

}  // namespace front
