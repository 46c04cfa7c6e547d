// A program that opens an SDL window and ends, as kel_em does, with the
// sanitizer build's view of the system libraries' leaks; `leak_probe leak`
// also loses an allocation of its own, which the leak checker must report.
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

// Not inlined, so that the report names it.
[[gnu::noinline]] void leak_on_purpose() {
  static volatile char* lost = nullptr;
  lost = new char[64];
  lost[0] = 1;
  lost = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "leak_probe: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("leak probe", 0, 0, 64, 64, 0);
  if (window == nullptr) {
    std::fprintf(stderr, "leak_probe: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer != nullptr) {
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  if (argc > 1 && std::strcmp(argv[1], "leak") == 0) leak_on_purpose();
  return 0;
}
