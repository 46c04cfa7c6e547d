// The window front end: shows the machine's picture in an SDL desktop window
// and turns the host's keyboard, mouse and window events into machine input.
// Unless KEL_EM_CLOCK says otherwise the machine runs on real time, in step
// with the person in front of it, who goes on where a script ends.
//
// It runs on the machine's own thread, from two places: a frame event on the
// machine's scheduler, 60 times a second while something moves (the program
// is busy, draws, shows a message, or the person acts), and the machine's
// idle hook (the program waits for input), which sleeps in SDL until the
// host has input or the machine's next event is due. Both poll SDL's events
// and redraw when the adapter says the picture may have changed and it has.
// Ending the run (Ctrl+F9, closing the window) ends the
// running program as DOS ends a program, from inside the idle hook, and so
// every program that waits for input after it, until the first one returns.
//
// The emulator's own keys: Alt+Enter full screen, Ctrl+F5 a PNG screenshot
// at the adapter's resolution (kel_em-NNNN.png in the output folder,
// output_folder.h, as the recordings and the other screenshots),
// Ctrl+Shift+F5 one as the window shows it (kel_em-window-NNNN.png),
// Ctrl+F6 starts and ends a recording of the keys and the mouse as an input
// script (kel_em-record-NNNN.txt), Ctrl+Shift+F6 a capture of the sound
// (kel_em-sound-NNNN.wav), Alt+Shift+F5 one of the picture and the sound
// (kel_em-video-NNNN.mkv, captures.h), Ctrl+F7 and Ctrl+F8 the volume down and up, Ctrl+F11 mute,
// Ctrl+F9 ends the run, Ctrl+F10 captures the mouse in the window and releases it, Alt+Pause
// pauses and goes on, Alt+F12 runs the machine fast while it is held. The title names the running
// program and says when the mouse is captured, the machine paused or a capture running; a short
// message over the picture confirms what these keys did.
//
// The mouse is the light pen where the desktop's pointer is over the picture, and the pointer
// comes and goes freely; with the capture_mouse setting a click captures it, as Ctrl+F10 does.
// The click that focuses the window, and the one that captures the mouse, are not the program's.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "front/capture/captures.h"
#include "front/front_end/front_end.h"
#include "front/front_end/window_settings.h"
#include "front/runner/output_folder.h"
#include "front/runner/script_recorder.h"
#include "front/window/sdl_window.h"
#include "front/window/square_wave_audio.h"
#include "pc/machine.h"
#include "pc/video/picture.h"

namespace front {

class WindowFront final : public FrontEnd {
 public:
  explicit WindowFront(const WindowSettings& settings);
  ~WindowFront() override;
  WindowFront(const WindowFront&) = delete;
  WindowFront& operator=(const WindowFront&) = delete;

  pc::ClockKind default_clock() const override { return pc::ClockKind::kReal; }
  bool default_return_to_catalogue() const override { return true; }
  // Opens the desktop window, `program` named in its title.
  bool open(pc::Machine& machine, const std::string& program, std::ostream& errors,
            std::string* error) override;
  // Takes the machine's idle hook, calling the player's first until the
  // script is done, and starts the frame event.
  void start(ScriptPlayer& player) override;
  // Plays the speaker's frequency, and gives the event to the captures.
  void sound(const pc::SoundEvent& e) override;
  bool ended_the_run() const override { return ending_; }
  void keep_alive() override;
  std::chrono::steady_clock::duration time_paused() const override { return time_paused_; }
  void tell(const std::string& text) override;
  void set_program_source(std::function<std::string()> running) override {
    running_ = std::move(running);
  }
  void set_output_folder(const OutputFolder& output) override { output_ = output; }

 private:
  void on_frame();
  // Starts the frame event again, or keeps it going, for kQuietFrames more.
  void want_frames();
  void schedule_frame();
  void on_idle(pc::IdleReason reason);
  void poll_events();
  void wait_for_host_input();
  void handle_key(const SDL_KeyboardEvent& e);
  void handle_text(const char* utf8);
  void handle_mouse_motion(int x, int y);
  void handle_mouse_button(const SDL_MouseButtonEvent& e, bool pressed);
  // Whether a press is the one that focuses the window (and asks for the
  // focus when nobody gave it).
  bool focusing_click(const SDL_MouseButtonEvent& e);
  void capture_mouse(bool capture);
  bool emulator_key(const SDL_KeyboardEvent& e);
  void present_if_changed();
  void follow_desktop_cursor();
  // A message over the picture, in lines that fit; a failure also on
  // standard error, and longer.
  void say(const std::string& text);
  void say_failure(const std::string& text);
  size_t message_columns() const;
  void screenshot();
  void window_screenshot();
  void toggle_recording();
  void toggle_sound_capture();
  void toggle_video_capture();
  void follow_shifts(SDL_Keymod mod);
  void follow_title();
  void hold_while_paused();
  void set_paused(bool paused);
  void change_volume(int step);
  void apply_volume();

  WindowSettings settings_;
  ScriptRecorder recorder_;
  OutputFolder output_;
  Captures captures_;
  std::function<std::string()> running_;
  std::string program_;  // the first program's DOS name
  std::string title_;
  bool paused_ = false;
  bool paused_by_focus_ = false;
  std::chrono::steady_clock::duration time_paused_{};
  bool fast_ = false;
  pc::Machine* machine_ = nullptr;
  std::ostream* errors_ = nullptr;
  bool sdl_video_ = false;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SquareWaveAudio> audio_;
  ScriptPlayer* player_ = nullptr;
  pc::Picture picture_;
  pc::Picture shown_;
  uint64_t shown_version_ = ~uint64_t{0};  // the adapter's picture_version() of shown_
  bool frame_due_ = false;                 // the frame event is on the scheduler
  int quiet_frames_ = 0;
  uint64_t frame_input_waits_ = 0;  // the machine's input_waits() at the last frame
  uint8_t shifts_ = 0;
  bool expect_text_ = false;  // the last key down was a character key
  uint16_t text_key_ = 0;     // its PC key, which the machine sees typing the text
  bool ending_ = false;
  bool mouse_captured_ = false;
  bool focused_ = false;               // the window has the keyboard, as its events last said
  Uint32 focus_gained_ms_ = 0;         // SDL's time of the last focus gained
  uint8_t buttons_passed_ = 0;         // left 1, right 2: pressed for the program
  bool keys_shown_ = false;            // the key table over the picture (Ctrl+F1)
  bool over_picture_ = false;          // the mouse, at its last move in the window
  bool desktop_cursor_shown_ = true;   // as SDL starts
  int64_t last_pointer_poll_ns_ = -1;  // machine time of the last INT 33h function 3
};

}  // namespace front
