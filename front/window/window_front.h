// The window front end: shows the machine's picture in an SDL window and
// turns the host's keyboard, mouse and window events into machine input.
//
// It runs on the machine's own thread, from two places: a frame event on the
// machine's scheduler, 60 times a second, and the machine's idle hook (the
// program waits for input). Both poll SDL's events and redraw when the
// picture has changed. Ending the run (Ctrl+F9, closing the window) ends the
// running program as DOS ends a program, from inside the idle hook, and so
// every program that waits for input after it, until the first one returns.
//
// The emulator's own keys: Alt+Enter full screen, Ctrl+F5 a PNG screenshot
// (kel_em-NNNN.png in the current directory), Ctrl+F9 ends the run, Ctrl+F10
// releases the mouse.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "front/window/sdl_window.h"
#include "front/window/square_wave_audio.h"
#include "pc/machine.h"
#include "pc/video/picture.h"

namespace front {

class WindowFront {
 public:
  // Opens the window for `program` (named in the title) on `machine`.
  WindowFront(pc::Machine& machine, const std::string& program, std::ostream& errors);
  ~WindowFront();
  WindowFront(const WindowFront&) = delete;
  WindowFront& operator=(const WindowFront&) = delete;

  bool ok() const { return window_ && window_->ok(); }
  const std::string& error() const { return error_; }

  // Takes the machine's idle hook, calling `chained` (the script player's)
  // first, and starts the frame event.
  void start(std::function<void(pc::IdleReason)> chained);
  // Plays the speaker's frequency.
  void sound(uint32_t frequency_hz);

 private:
  void on_frame();
  void on_idle(pc::IdleReason reason);
  void poll_events();
  void wait_for_host_input();
  void handle_key(const SDL_KeyboardEvent& e);
  void handle_text(const char* utf8);
  void handle_mouse_motion(int x, int y);
  void handle_mouse_button(const SDL_MouseButtonEvent& e, bool pressed);
  bool emulator_key(const SDL_KeyboardEvent& e);
  void present_if_changed();
  void screenshot();
  void follow_shifts(SDL_Keymod mod);

  pc::Machine& machine_;
  std::ostream& errors_;
  std::string error_;
  bool sdl_video_ = false;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SquareWaveAudio> audio_;
  std::function<void(pc::IdleReason)> chained_;
  pc::Picture picture_;
  pc::Picture shown_;
  uint8_t shifts_ = 0;
  bool expect_text_ = false;  // the last key down was a character key
  bool ending_ = false;
  bool mouse_grabbed_ = false;
};

}  // namespace front
