#include "front/window/window_front.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "front/i18n/tr.h"
#include "front/png/png_writer.h"
#include "front/runner/numbered_file.h"
#include "front/runner/script_player.h"
#include "front/window/display_probe.h"
#include "front/window/positional_keys.h"
#include "front/window/sdl_key_map.h"
#include "front/window/utf8_decode.h"
#include "front/window/window_keys.h"
#include "pc/bios/mouse_driver.h"
#include "pc/devices/mouse.h"
#include "pc/devices/mouse_mapping.h"
#include "pc/input/keyboard.h"
#include "pc/runtime/program_end.h"
#include "pc/video/cp437.h"
#include "pc/video/video_adapter.h"

namespace front {

namespace {

// The frame event's period: 60 Hz, the usual display refresh.
constexpr int64_t kFrameNs = 1'000'000'000 / 60;
// The frame event stops after this many frames in which the program waited
// for input and the picture stood still (half a second): the idle hook then
// shows what the program draws, and the window's events wake the machine,
// which otherwise sleeps until its next event is due.
constexpr int kQuietFrames = 30;
// The longest sleep in the idle hook while the machine has nothing due.
constexpr int kLongestWaitMs = 100;

// Keys that give a character through the host's layout; their character
// comes as text input, so that the layout, not the key's place, decides it.
bool is_character_key(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_0) return true;
  switch (s) {
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_LEFTBRACKET:
    case SDL_SCANCODE_RIGHTBRACKET:
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSBACKSLASH:
    case SDL_SCANCODE_SEMICOLON:
    case SDL_SCANCODE_APOSTROPHE:
    case SDL_SCANCODE_GRAVE:
    case SDL_SCANCODE_COMMA:
    case SDL_SCANCODE_PERIOD:
    case SDL_SCANCODE_SLASH:
    case SDL_SCANCODE_SPACE:
      return true;
    default:
      return false;
  }
}

// How long after a poll of the mouse a program's own pointer may still be
// drawn: the host shows its pointer for 9 ticks after a poll (half a
// second), with a tick to spare.
constexpr int64_t kOwnPointerNs = pc::tick_time_ns(10);

// Fast-forward: machine time at this many times real time.
constexpr int kFastSpeed = 4;
// A press this soon after the window got the focus is the click that gave
// it: a window manager that focuses on a click gives the focus first and
// then the click.
constexpr Uint32 kFocusClickMs = 100;
constexpr int kVolumeStep = 10;

// The first free file of the series kel_em-<kind>NNNN<suffix> of the output
// folder, 0001 to 9999, taken by creating it (numbered_file.h); its full
// path, empty when none can be had, `error` saying why.
std::string free_name(const OutputFolder& output, const char* kind, const char* suffix,
                      std::string* error) {
  const std::optional<ClaimedFile> claimed =
      output.claim(NumberedName{std::string("kel_em-") + kind, 4, suffix}, 1, 9999, error);
  return claimed ? claimed->path.string() : std::string();
}

// A name taken for a file that then could not be written goes back.
void forget(const std::string& name) {
  std::error_code ec;
  if (!name.empty()) std::filesystem::remove(name, ec);
}

}  // namespace

// The captures' files are named as the screenshots are, wherever those go.
WindowFront::WindowFront(const WindowSettings& settings)
    : settings_(settings),
      captures_([this](const char* kind, const char* suffix, std::string* error) {
        return free_name(output_, kind, suffix, error);
      }) {}

bool WindowFront::open(pc::Machine& machine, const std::string& program, std::ostream& errors,
                       std::string* error) {
  machine_ = &machine;
  errors_ = &errors;
  const char* display = std::getenv("DISPLAY");
  const auto cannot_open = [display](const std::string& why) {
    return tr("KEL_EM_DISPLAY=window: no window could be opened on DISPLAY=%s: %s", display, why);
  };
  if (!init_desktop_video()) {
    *error = cannot_open(SDL_GetError());
    return false;
  }
  sdl_video_ = true;
  program_ = program;
  // Sized for the MO5's screen: the graphics modes' 320x200, or on Hercules
  // its 720x348.
  const bool hercules = machine.config().adapter == pc::AdapterKind::kHercules;
  window_ = std::make_unique<SdlWindow>("kel_em - " + program, settings_, hercules ? 720 : 320,
                                        hercules ? 348 : 200);
  if (!window_->ok()) {
    *error = cannot_open(window_->error());
    return false;
  }
  focused_ = window_->has_focus();
  follow_title();
  audio_ = std::make_unique<SquareWaveAudio>();
  if (!audio_->ok())
    errors << "kel_em: " << tr("sound is off: no audio device (%s)", audio_->error()) << "\n";
  apply_volume();
  SDL_StartTextInput();
  return true;
}

WindowFront::~WindowFront() {
  if (errors_ != nullptr) captures_.stop(*errors_);
  std::string error;
  if (!recorder_.stop(&error) && errors_ != nullptr) {
    // TRANSLATORS: what went wrong with the recording of the keys and the
    // mouse, as "kel_em-record-0001.txt cannot be written".
    *errors_ << "kel_em: " << tr("the recording %s", error) << "\n";
  }
  audio_.reset();
  window_.reset();
  if (sdl_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void WindowFront::start(ScriptPlayer& player) {
  player_ = &player;
  machine_->set_interrupt_listener([this](uint8_t vector, const sys::Regs& r) {
    if (vector == 0x33 && r.ax == 0x0003) last_pointer_poll_ns_ = machine_->clock().now_ns();
  });
  machine_->set_idle_hook([this](pc::IdleReason reason) { on_idle(reason); });
  want_frames();
  present_if_changed();
}

void WindowFront::sound(const pc::SoundEvent& e) {
  if (audio_) audio_->set_frequency(e.frequency_hz);
  captures_.sound(e);
}

void WindowFront::follow_title() {
  std::string running = running_ ? running_() : std::string();
  if (running.empty()) running = program_;
  std::string title =
      "kel_em - " + running + " (" + pc::adapter_name(machine_->config().adapter) + ")";
  if (paused_) title += tr(" - paused, Alt+Pause goes on");
  if (recorder_.recording()) title += tr(" - recording, Ctrl+F6 ends it");
  if (captures_.capturing_sound()) title += tr(" - capturing sound, Ctrl+Shift+F6 ends it");
  if (captures_.capturing_video()) title += tr(" - capturing video, Alt+Shift+F5 ends it");
  if (mouse_captured_) title += tr(" - mouse captured, Ctrl+F10 releases it");
  if (title == title_) return;
  title_ = title;
  window_->set_title(title);
}

void WindowFront::apply_volume() {
  if (audio_) audio_->set_volume(settings_.mute ? 0 : settings_.volume);
}

void WindowFront::change_volume(int step) {
  settings_.volume = std::clamp(settings_.volume + step, 0, 100);
  settings_.mute = false;
  apply_volume();
  window_->show_message(tr("volume %s%%", settings_.volume));
}

namespace {

// Told at length, in lines of at most kTellColumns (fewer where the window
// is narrower), broken at blanks; long enough on screen to be read.
constexpr int kTellColumns = 44;
constexpr int kFewestColumns = 16;
constexpr uint64_t kTellMs = 10000;

// `text` in lines of at most `columns`, broken at blanks, and a word longer
// than a line (a file's path) after its last '/' that fits.
std::string wrapped(const std::string& text, size_t columns) {
  std::string lines, line, word;
  const auto add_word = [&] {
    if (word.empty()) return;
    if (!line.empty() && line.size() + 1 + word.size() > columns) {
      lines += (lines.empty() ? "" : "\n") + line;
      line.clear();
    }
    while (word.size() > columns) {
      const size_t slash = word.rfind('/', columns - 1);
      const size_t cut = slash == std::string::npos || slash == 0 ? columns : slash + 1;
      if (!lines.empty()) lines += '\n';
      lines.append(word, 0, cut);
      word.erase(0, cut);
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (const char c : text) {
    if (c == ' ') {
      add_word();
    } else {
      word += c;
    }
  }
  add_word();
  if (!line.empty()) lines += (lines.empty() ? "" : "\n") + line;
  return lines;
}

}  // namespace

size_t WindowFront::message_columns() const {
  return size_t(std::clamp(window_->message_columns(), kFewestColumns, kTellColumns));
}

void WindowFront::tell(const std::string& text) {
  if (window_ != nullptr) window_->show_message(wrapped(text, message_columns()), kTellMs);
  if (machine_ != nullptr) want_frames();
}

void WindowFront::say(const std::string& text) {
  window_->show_message(wrapped(text, message_columns()));
}

void WindowFront::say_failure(const std::string& text) {
  *errors_ << "kel_em: " << text << "\n";
  tell(text);
}

void WindowFront::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  follow_title();
  window_->set_mark(paused ? tr("PAUSE") : "");
  window_->show_message(paused ? tr("paused - Alt+Pause goes on") : tr("going on"));
}

// The machine stands still while paused: its thread stays here, answering
// the window, and its clock does not move, so that no tick, note or timeout
// runs on; a client process waits at its next request.
void WindowFront::hold_while_paused() {
  if (!paused_ || ending_) return;
  machine_->clock().set_speed(0);
  const auto start = std::chrono::steady_clock::now();
  while (paused_ && !ending_) {
    SDL_WaitEventTimeout(nullptr, 100);
    poll_events();
    window_->expire_message();
  }
  time_paused_ += std::chrono::steady_clock::now() - start;
  machine_->clock().set_speed(fast_ ? kFastSpeed : 1);
}

void WindowFront::want_frames() {
  quiet_frames_ = 0;
  schedule_frame();
}

void WindowFront::schedule_frame() {
  if (frame_due_) return;
  frame_due_ = true;
  machine_->scheduler().at(machine_->clock().now_ns() + kFrameNs, [this] { on_frame(); });
}

void WindowFront::on_frame() {
  frame_due_ = false;
  poll_events();
  hold_while_paused();
  window_->expire_message();
  follow_title();
  present_if_changed();
  captures_.frame(machine_->clock().now_ns(), shown_);
  // A program that has not waited for input since the last frame is busy,
  // a message is taken off on time, and a capture takes every frame; none lets the frames stop.
  const uint64_t waits = machine_->input_waits();
  const bool waited = waits != frame_input_waits_;
  frame_input_waits_ = waits;
  if (!waited || window_->has_message() || captures_.capturing_sound() ||
      captures_.capturing_video()) {
    quiet_frames_ = 0;
  } else if (quiet_frames_ < kQuietFrames) {
    ++quiet_frames_;
  }
  if (quiet_frames_ < kQuietFrames) schedule_frame();
}

void WindowFront::keep_alive() {
  poll_events();
  hold_while_paused();
  present_if_changed();
}

void WindowFront::on_idle(pc::IdleReason reason) {
  // The person at the keyboard goes on where the script ends.
  if (!player_->done()) player_->on_idle(reason);
  poll_events();
  hold_while_paused();
  present_if_changed();
  if (ending_ && reason == pc::IdleReason::kInput) pc::end_running_program(0);
  if (reason == pc::IdleReason::kInput && machine_->clock().kind() == pc::ClockKind::kReal) {
    wait_for_host_input();
  }
}

void WindowFront::wait_for_host_input() {
  // The program waits for input: sleep in SDL until the host has some or the
  // machine's next event is due, so that a key is handled when it comes, not
  // at the next frame.
  // Input the hook's own poll gave (a key that came while the program was
  // running) is there for the program at once.
  if (machine_->interrupt_work_due()) return;
  const int64_t now = machine_->clock().now_ns();
  const int64_t next = machine_->scheduler().next_time();
  if (next <= now) return;
  const int64_t ms = std::min<int64_t>((next - now) / 1'000'000, kLongestWaitMs);
  if (ms <= 0 || SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 0) return;
  poll_events();
  if (ending_) pc::end_running_program(0);
  // An event due now ends the machine's own wait at once, and its pump
  // delivers the input.
  machine_->scheduler().at(machine_->clock().now_ns(), [] {});
}

void WindowFront::poll_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    // What the person does may start something that moves.
    want_frames();
    switch (e.type) {
      case SDL_QUIT:
        ending_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) ending_ = true;
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) over_picture_ = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          focused_ = true;
          focus_gained_ms_ = e.window.timestamp;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && settings_.pause_when_unfocused &&
            !paused_) {
          paused_by_focus_ = true;
          set_paused(true);
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused_by_focus_) {
          paused_by_focus_ = false;
          set_paused(false);
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          window_->redraw();
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Once the run is ending no input reaches the machine: a program
        // ended from outside had no chance to take back a keyboard or mouse
        // hook of its own, which the next key or move would run into.
        if (ending_) break;
        handle_key(e.key);
        break;
      case SDL_TEXTINPUT:
        if (ending_) break;
        handle_text(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        if (ending_) break;
        handle_mouse_motion(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ending_) break;
        handle_mouse_button(e.button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      default:
        break;
    }
  }
}

void WindowFront::follow_shifts(SDL_Keymod mod) {
  const uint8_t s = pc_shifts_of_modifiers(mod);
  if (s != shifts_) {
    shifts_ = s;
    machine_->keyboard().set_shifts(s);
  }
}

bool WindowFront::emulator_key(const SDL_KeyboardEvent& e) {
  const bool ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
  const bool shift = (e.keysym.mod & KMOD_SHIFT) != 0;
  const bool first = e.repeat == 0;
  if (alt && !ctrl) {
    switch (e.keysym.scancode) {
      case SDL_SCANCODE_RETURN:
        if (first) window_->toggle_full_screen();
        return true;
      case SDL_SCANCODE_PAUSE:
        if (first) {
          paused_by_focus_ = false;
          set_paused(!paused_);
        }
        return true;
      case SDL_SCANCODE_F5:
        if (!shift) return false;
        if (first) toggle_video_capture();
        return true;
      case SDL_SCANCODE_F12:
        if (first && !fast_) {
          fast_ = true;
          machine_->clock().set_speed(kFastSpeed);
          window_->show_message(tr("fast forward"));
        }
        return true;
      default:
        return false;
    }
  }
  if (!ctrl || alt) return false;
  switch (e.keysym.scancode) {
    case SDL_SCANCODE_F1:
      if (first) {
        keys_shown_ = !keys_shown_;
        std::string table;
        for (const WindowKey& k : kWindowKeys) {
          std::string keys = k.keys;
          keys.resize(15, ' ');
          table += (table.empty() ? "" : "\n") + keys + tr(k.what);
        }
        window_->set_panel(keys_shown_ ? table : "");
      }
      return true;
    case SDL_SCANCODE_F5:
      if (first) shift ? window_screenshot() : screenshot();
      return true;
    case SDL_SCANCODE_F6:
      if (first) shift ? toggle_sound_capture() : toggle_recording();
      return true;
    case SDL_SCANCODE_F7:
      change_volume(-kVolumeStep);
      return true;
    case SDL_SCANCODE_F8:
      change_volume(kVolumeStep);
      return true;
    case SDL_SCANCODE_F11:
      if (first) {
        settings_.mute = !settings_.mute;
        apply_volume();
        window_->show_message(settings_.mute ? tr("sound off") : tr("sound on"));
      }
      return true;
    case SDL_SCANCODE_F9:
      ending_ = true;
      return true;
    case SDL_SCANCODE_F10:
      if (first) capture_mouse(!mouse_captured_);
      return true;
    default:
      return false;
  }
}

void WindowFront::handle_key(const SDL_KeyboardEvent& e) {
  follow_shifts(static_cast<SDL_Keymod>(e.keysym.mod));
  if (e.type != SDL_KEYDOWN) {
    // Fast-forward lasts while its key is held.
    if (fast_ && (e.keysym.scancode == SDL_SCANCODE_F12 || (e.keysym.mod & KMOD_ALT) == 0)) {
      fast_ = false;
      machine_->clock().set_speed(1);
    }
    // The machine sees the key let go, so that its programs can tell a key
    // held (whose repeats SDL sends as presses) from one pressed again.
    const uint16_t released = pc_key_of_scancode(e.keysym.scancode);
    if (released != 0) {
      recorder_.release(machine_->clock().now_ns(), released);
      machine_->keyboard().release(released);
    }
    return;
  }

  if (emulator_key(e)) {
    expect_text_ = false;
    return;
  }
  if (paused_) return;  // the machine takes no key while paused
  // With Ctrl or Alt down no text comes, and the program wants the key
  // itself (Ctrl+C, Alt+X); AltGr is the layout's, and gives text.
  const bool ctrl_or_alt = (e.keysym.mod & (KMOD_CTRL | KMOD_LALT)) != 0;
  // By place, the MO5 key there gives its character; AltGr still gives the
  // layout's (an accented letter, say).
  const uint8_t placed = settings_.keyboard == KeyboardMapping::kPositional && !ctrl_or_alt &&
                                 (e.keysym.mod & KMOD_RALT) == 0
                             ? mo5_char_at(e.keysym.scancode, (e.keysym.mod & KMOD_SHIFT) != 0)
                             : 0;
  if (placed != 0) {
    expect_text_ = false;
    recorder_.character(machine_->clock().now_ns(), placed, pc_key_of_scancode(e.keysym.scancode),
                        shifts_);
    machine_->keyboard().type_from_layout(placed, pc_key_of_scancode(e.keysym.scancode));
    return;
  }
  if (is_character_key(e.keysym.scancode) && !ctrl_or_alt) {
    expect_text_ = true;
    text_key_ = pc_key_of_scancode(e.keysym.scancode);
    return;
  }
  expect_text_ = false;
  const uint16_t key = pc_key_of_scancode(e.keysym.scancode);
  if (key == 0) return;
  recorder_.key(machine_->clock().now_ns(), key, shifts_);
  machine_->keyboard().press(key, shifts_);
}

void WindowFront::handle_text(const char* utf8) {
  if (!expect_text_) return;
  expect_text_ = false;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) {
    const uint8_t c = pc::cp437::from_unicode(next_code_point(p));
    if (c == 0) continue;
    recorder_.character(machine_->clock().now_ns(), c, text_key_, shifts_);
    machine_->keyboard().type_from_layout(c, text_key_);
  }
}

void WindowFront::handle_mouse_motion(int x, int y) {
  if (shown_.width == 0 || paused_) return;
  const DisplayRect r = window_->picture_rect();
  over_picture_ = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
  follow_desktop_cursor();
  int px = 0;
  int py = 0;
  picture_point_of_window(r, shown_.width, shown_.height, x, y, &px, &py);
  const pc::MousePoint m =
      pc::mouse_point_of_picture(machine_->config().adapter, shown_.width, shown_.height, px, py);
  recorder_.mouse(machine_->clock().now_ns(), m.x, m.y);
  machine_->mouse().move_to(m.x, m.y);
}

void WindowFront::capture_mouse(bool capture) {
  if (capture == mouse_captured_) return;
  mouse_captured_ = capture;
  window_->set_mouse_grab(capture);
  follow_title();
  window_->show_message(capture ? tr("mouse captured - Ctrl+F10 releases it")
                                : tr("mouse released"));
}

bool WindowFront::focusing_click(const SDL_MouseButtonEvent& e) {
  if (focused_ && SDL_TICKS_PASSED(e.timestamp, focus_gained_ms_ + kFocusClickMs)) return false;
  // Without a window manager a click gives no focus by itself.
  if (!focused_) window_->take_focus();
  return true;
}

void WindowFront::handle_mouse_button(const SDL_MouseButtonEvent& e, bool pressed) {
  pc::Mouse::Button b;
  if (e.button == SDL_BUTTON_LEFT) {
    b = pc::Mouse::kLeft;
  } else if (e.button == SDL_BUTTON_RIGHT) {
    b = pc::Mouse::kRight;
  } else {
    return;
  }
  // A click that focuses the window or captures the mouse is the window's:
  // neither its press nor its release reaches the program.
  const uint8_t bit = b == pc::Mouse::kLeft ? 1 : 2;
  if (pressed) {
    // Focused even while paused: with pause_when_unfocused, that is what
    // goes on.
    if (focusing_click(e) || paused_) return;
    if (settings_.capture_mouse && !mouse_captured_) {
      capture_mouse(true);
      return;
    }
    buttons_passed_ |= bit;
  } else {
    const bool passed = (buttons_passed_ & bit) != 0;
    buttons_passed_ &= uint8_t(~bit);
    if (!passed || paused_) return;
  }
  handle_mouse_motion(e.x, e.y);
  recorder_.button(machine_->clock().now_ns(), b == pc::Mouse::kLeft ? 0 : 1, pressed);
  if (pressed) {
    machine_->mouse().press(b);
  } else {
    machine_->mouse().release(b);
  }
}

// A program that gives the mouse driver an event handler follows the mouse
// itself and may draw its own pointer: the host does, for its light pen in
// graphics mode, for 9 ticks after a poll of the pen (mouse function 3,
// which its own INT 33h answers). While such a pointer may be on the
// picture the desktop's cursor would stand in its way; otherwise, with no
// pointer of the program's yet (the catalogue never polls the pen), it shows
// where the mouse is.
void WindowFront::follow_desktop_cursor() {
  const bool own_pointer = machine_->mouse_driver().has_event_handler() &&
                           last_pointer_poll_ns_ >= 0 &&
                           machine_->clock().now_ns() - last_pointer_poll_ns_ < kOwnPointerNs;
  const bool shown = !(over_picture_ && own_pointer);
  if (shown == desktop_cursor_shown_) return;
  desktop_cursor_shown_ = shown;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void WindowFront::present_if_changed() {
  follow_desktop_cursor();
  // Unless the adapter's registers or memory were written since, the
  // picture is the one shown.
  const uint64_t version = machine_->video().picture_version();
  if (version == shown_version_) return;
  shown_version_ = version;
  machine_->video().render(picture_);
  if (picture_.width == shown_.width && picture_.height == shown_.height &&
      picture_.pixels == shown_.pixels) {
    return;
  }
  window_->show(picture_);
  std::swap(shown_, picture_);
  want_frames();
}

void WindowFront::screenshot() {
  std::string error;
  const std::string name = free_name(output_, "", ".png", &error);
  if (name.empty()) {
    say_failure(tr("no screenshot: %s", error));
    return;
  }
  pc::Picture p;
  machine_->video().render(p);
  if (!write_png(p, name, &error)) {
    forget(name);
    say_failure(tr("no screenshot: %s", error));
    return;
  }
  recorder_.shot(machine_->clock().now_ns(), name);
  say(tr("screenshot %s", name));
}

void WindowFront::toggle_recording() {
  std::string error;
  if (recorder_.recording()) {
    const std::string name = recorder_.file().string();
    if (!recorder_.stop(&error)) {
      say_failure(tr("the recording %s", error));
    } else {
      say(tr("recorded %s", name));
    }
  } else {
    const std::string name = free_name(output_, "record-", ".txt", &error);
    if (name.empty() || !recorder_.start(name, &error)) {
      forget(name);
      say_failure(tr("no recording: %s", error));
    } else {
      say(tr("recording into %s - Ctrl+F6 ends it", name));
    }
  }
  follow_title();
}

void WindowFront::toggle_sound_capture() {
  window_->show_message(captures_.toggle_sound(machine_->clock().now_ns(),
                                               machine_->speaker().frequency(), *errors_));
  follow_title();
}

void WindowFront::toggle_video_capture() {
  present_if_changed();
  window_->show_message(captures_.toggle_video(machine_->clock().now_ns(),
                                               machine_->speaker().frequency(), shown_, *errors_));
  follow_title();
}

void WindowFront::window_screenshot() {
  std::string error;
  const std::string name = free_name(output_, "window-", ".png", &error);
  pc::Picture p;
  if (!name.empty() && !window_->shown_picture(p))
    error = tr("the window's picture cannot be read");
  if (name.empty() || !error.empty() || !write_png(p, name, &error)) {
    forget(name);
    say_failure(tr("no screenshot: %s", error));
    return;
  }
  say(tr("screenshot %s", name));
}

}  // namespace front
