#include "front/window/sdl_window.h"

namespace front {

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
  // Hidden until the renderer is made: SDL replaces the window with a new one
  // when the renderer needs other flags, and only that one is shown.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    error_ = SDL_GetError();
    return;
  }
  // Presenting with vertical sync ties redraws to the display's refresh.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    error_ = SDL_GetError();
    return;
  }
  SDL_ShowWindow(window_);
  // Sharp pixels when scaled.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

SdlWindow::~SdlWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::set_mouse_grab(bool grab) {
  SDL_SetWindowGrab(window_, grab ? SDL_TRUE : SDL_FALSE);
}

DisplayRect SdlWindow::picture_rect() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return display_rect(w, h, texture_width_, texture_height_);
}

void SdlWindow::show(const pc::Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return;
  if (texture_ == nullptr || texture_width_ != picture.width || texture_height_ != picture.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 picture.width, picture.height);
    if (texture_ == nullptr) return;
    texture_width_ = picture.width;
    texture_height_ = picture.height;
  }
  // The picture's 0x00RRGGBB words are SDL's RGB888 layout.
  SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(),
                    picture.width * static_cast<int>(sizeof(uint32_t)));
  redraw();
}

void SdlWindow::redraw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr) {
    const DisplayRect r = picture_rect();
    const SDL_Rect dst{r.x, r.y, r.width, r.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace front
