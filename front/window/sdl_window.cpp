#include "front/window/sdl_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "front/window/utf8_decode.h"
#include "front/window/window_manager.h"
#include "pc/video/cp437.h"
#include "pc/video/font_data.h"

namespace front {

namespace {

// How long a message stays over the picture.
constexpr Uint64 kMessageMs = 2500;
// The messages' 8x8 glyphs drawn twice their size.
constexpr int kGlyphScale = 2;

}  // namespace

SdlWindow::SdlWindow(const std::string& title, const WindowSettings& settings, int picture_width,
                     int picture_height)
    : mode_{settings.scaling, settings.aspect_correction} {
  int width = settings.width;
  int height = settings.height;
  if (width == 0 || height == 0) {
    // The largest whole multiple of the picture that fits the desktop, with
    // room left for the window's frame and the desktop's panels.
    SDL_Rect usable{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(0, &usable);
    fitting_window_size(usable.w - 32, usable.h - 64, picture_width, picture_height, mode_, &width,
                        &height);
  }
  // Hidden until the renderer is made: SDL replaces the window with a new one
  // when the renderer needs other flags, and only that one is shown.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    error_ = SDL_GetError();
    return;
  }
  // Presenting with vertical sync ties redraws to the display's refresh.
  renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (renderer_ == nullptr) {
    error_ = SDL_GetError();
    return;
  }
  if (settings.full_screen) set_full_screen(true);
  SDL_ShowWindow(window_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

SdlWindow::~SdlWindow() {
  if (message_ != nullptr) SDL_DestroyTexture(message_);
  if (mark_ != nullptr) SDL_DestroyTexture(mark_);
  if (panel_ != nullptr) SDL_DestroyTexture(panel_);
  if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::set_title(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::toggle_full_screen() {
  set_full_screen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0);
}

void SdlWindow::set_full_screen(bool full) {
  if (full == ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)) return;
  if (full) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    // Where no window manager makes full screen (a bare X server, a kiosk)
    // the window covers its display itself, at the display's place and size,
    // which SDL then takes for its full screen as well. A window manager's
    // full screen restores the window on leaving it; this one is restored
    // here.
    SDL_Rect screen;
    covering_ = !full_screen_is_managed(window_) &&
                SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0;
    if (covering_) {
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
      SDL_RaiseWindow(window_);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  if (covering_) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    covering_ = false;
  }
}

void SdlWindow::take_focus() {
  if (SDL_SetWindowInputFocus(window_) != 0) SDL_RaiseWindow(window_);
}

void SdlWindow::set_mouse_grab(bool grab) {
  SDL_SetWindowGrab(window_, grab ? SDL_TRUE : SDL_FALSE);
}

int SdlWindow::message_columns() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The message stands 8 pixels in, a glyph of margin on each side.
  return (w - picture_rect().x - 8) / (8 * kGlyphScale) - 2;
}

DisplayRect SdlWindow::picture_rect() const {
  int w = 0;
  int h = 0;
  // This is the size in pixels of the output, which can differ from the window's size on a
  // high-density display. The zeros remain if the query fails, and display_rect() then returns an
  // empty rectangle.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return display_rect(w, h, texture_width_, texture_height_, mode_);
}

void SdlWindow::show(const pc::Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return;
  // A texture has a fixed size, so a change of video mode needs a new one. The stored size also
  // decides the rectangle in picture_rect(), so it must change together with the texture.
  if (texture_ == nullptr || texture_width_ != picture.width || texture_height_ != picture.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 picture.width, picture.height);
    if (texture_ == nullptr) return;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    texture_width_ = picture.width;
    texture_height_ = picture.height;
  }
  // The picture's 0x00RRGGBB words are SDL's RGB888 layout.
  SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(),
                    picture.width * static_cast<int>(sizeof(uint32_t)));
  redraw();
}

void SdlWindow::draw_picture(const DisplayRect& r) {
  const SDL_Rect dst{r.x, r.y, r.width, r.height};
  const Prescale p = prescale_of(r, texture_width_, texture_height_);
  // 320x200 shown at 1600x1200 is exactly 5x6 and is copied straight with sharp pixels. At 640x480
  // the factors are 2x2, which makes only 640x400, so the smooth second step is needed to reach
  // 480.
  const bool whole = r.width == p.x * texture_width_ && r.height == p.y * texture_height_;
  if (mode_.scaling == Scaling::kInteger || whole) {
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    return;
  }
  // Sharp-bilinear: the picture enlarged by whole numbers with sharp pixels,
  // then smoothly to the rectangle, so that only the edges between two
  // pixels blend them, over less than a pixel of the window.
  if (prescaled_ == nullptr || p.x != prescale_.x || p.y != prescale_.y ||
      SDL_QueryTexture(prescaled_, nullptr, nullptr, nullptr, nullptr) != 0) {
    if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
    prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                   texture_width_ * p.x, texture_height_ * p.y);
    // Without the intermediate texture the picture is still shown, stretched directly with
    // nearest-pixel scaling.
    if (prescaled_ == nullptr) {
      SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
      return;
    }
    SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    prescale_ = p;
  }
  // The target is saved because shown_picture() calls this while drawing into its own texture;
  // resetting to the window would send the last copy to the wrong place.
  SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, prescaled_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderCopy(renderer_, prescaled_, nullptr, &dst);
}

void SdlWindow::redraw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr) draw_picture(picture_rect());
  draw_message();
  SDL_RenderPresent(renderer_);
}

// Draws the picture as scaled for the window into a texture of just that size, so neither the
// black border nor a message gets into the result. The output is resized before reading, so its
// content counts only when true is returned.
bool SdlWindow::shown_picture(pc::Picture& out) {
  if (texture_ == nullptr) return false;
  const DisplayRect r = picture_rect();
  if (r.width <= 0 || r.height <= 0) return false;
  SDL_Texture* shot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                        r.width, r.height);
  if (shot == nullptr) return false;
  SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, shot);
  draw_picture({0, 0, r.width, r.height});
  out.resize(r.width, r.height);
  // Reads from the current target, so it must come before the target is restored.
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888,
                                         out.pixels.data(), r.width * int(sizeof(uint32_t))) == 0;
  SDL_SetRenderTarget(renderer_, target);
  SDL_DestroyTexture(shot);
  // The top byte of RGB888 carries no colour; clearing it gives the 0x00RRGGBB words that pictures
  // use.
  for (uint32_t& p : out.pixels) p &= 0xFFFFFF;
  redraw();
  return read;
}

SDL_Texture* SdlWindow::label(const std::string& text, int* width, int* height) {
  // Light grey 8x8 code page 437 glyphs on black, a glyph's width of margin
  // at the sides and half a glyph's height above and below. The text is
  // UTF-8: a translated message has accents, which code page 437 has.
  std::u32string points;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text.c_str()); *p != 0;) {
    points += next_code_point(p);
  }
  int columns = 0, rows = 1, column = 0;
  for (const char32_t c : points) {
    if (c == '\n') {
      ++rows;
      column = 0;
    } else {
      columns = std::max(columns, ++column);
    }
  }
  *width = (columns + 2) * 8;
  *height = (rows + 1) * 8;
  std::vector<uint32_t> pixels(size_t(*width) * size_t(*height), 0xFF000000u);
  int row = 0;
  column = 0;
  for (const char32_t c : points) {
    if (c == '\n') {
      ++row;
      column = 0;
      continue;
    }
    const uint8_t code = pc::cp437::from_unicode(c);
    const uint8_t* glyph = pc::font::glyph(pc::font::k8x8.data(), 8, code);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if ((glyph[y] & (0x80 >> x)) == 0) continue;
        pixels[size_t(row * 8 + y + 4) * size_t(*width) + size_t((column + 1) * 8 + x)] =
            0xFFE0E0E0u;
      }
    }
    ++column;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, *width, *height);
  if (texture != nullptr) {
    SDL_UpdateTexture(texture, nullptr, pixels.data(), *width * int(sizeof(uint32_t)));
  }
  return texture;
}

void SdlWindow::show_message(const std::string& text, uint64_t ms) {
  if (message_ != nullptr) SDL_DestroyTexture(message_);
  message_ = label(text, &message_width_, &message_height_);
  if (message_ == nullptr) return;
  message_until_ = SDL_GetTicks64() + (ms != 0 ? ms : kMessageMs);
  redraw();
}

void SdlWindow::set_mark(const std::string& text) {
  if (mark_ != nullptr) SDL_DestroyTexture(mark_);
  mark_ = text.empty() ? nullptr : label(text, &mark_width_, &mark_height_);
  redraw();
}

void SdlWindow::set_panel(const std::string& lines) {
  if (panel_ != nullptr) SDL_DestroyTexture(panel_);
  panel_ = lines.empty() ? nullptr : label(lines, &panel_width_, &panel_height_);
  redraw();
}

void SdlWindow::expire_message() {
  // No timer runs here: the message goes at the first call made once its time is up, so this has
  // to be called regularly.
  if (message_ == nullptr || SDL_GetTicks64() < message_until_) return;
  SDL_DestroyTexture(message_);
  message_ = nullptr;
  redraw();
}

void SdlWindow::draw_message() {
  const DisplayRect r = picture_rect();
  if (message_ != nullptr) {
    const SDL_Rect dst{r.x + 8, r.y + 8, message_width_ * kGlyphScale,
                       message_height_ * kGlyphScale};
    SDL_RenderCopy(renderer_, message_, nullptr, &dst);
  }
  if (mark_ != nullptr) {
    const int width = mark_width_ * kGlyphScale;
    const SDL_Rect dst{r.x + r.width - 8 - width, r.y + 8, width, mark_height_ * kGlyphScale};
    SDL_RenderCopy(renderer_, mark_, nullptr, &dst);
  }
  if (panel_ != nullptr) {
    // Twice its size where the picture has room, else as it is.
    const int scale =
        panel_width_ * kGlyphScale <= r.width && panel_height_ * kGlyphScale <= r.height
            ? kGlyphScale
            : 1;
    const int width = panel_width_ * scale, height = panel_height_ * scale;
    const SDL_Rect dst{r.x + (r.width - width) / 2, r.y + (r.height - height) / 2, width, height};
    SDL_RenderCopy(renderer_, panel_, nullptr, &dst);
  }
}

}  // namespace front
