#include "front/window/display_probe.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "front/i18n/tr.h"

namespace front {

bool init_desktop_video() {
  // Wayland only where its server is named, so that SDL does not complain of
  // a missing one on X; SDL_VIDEODRIVER in the environment still wins.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool on_wayland = wayland != nullptr && *wayland != '\0';
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, on_wayland ? "wayland,x11" : "x11",
                          SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr ||
      (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The reason kel_em gives when it goes on headless.
    if (driver == nullptr) {
      SDL_SetError("%s", tr("no desktop display (no SDL video driver)").c_str());
    } else {
      // TRANSLATORS: the name of SDL's video driver, as offscreen.
      SDL_SetError("%s", tr("no desktop display (SDL video driver %s)", driver).c_str());
    }
    return false;
  }
  return true;
}

bool window_display_available() {
  if (!init_desktop_video()) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

}  // namespace front
