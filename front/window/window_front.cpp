#include "front/window/window_front.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "front/png/png_writer.h"
#include "front/runner/script_player.h"
#include "front/window/display_probe.h"
#include "front/window/sdl_key_map.h"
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

// Decodes one UTF-8 sequence at *p, advancing it; 0xFFFD for a bad one.
char32_t next_code_point(const unsigned char*& p) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  int more = 0;
  char32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    more = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    more = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    more = 3;
    cp = c & 0x07;
  } else {
    return 0xFFFD;
  }
  for (; more > 0; --more) {
    if ((*p & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (*p++ & 0x3F);
  }
  return cp;
}

std::string title_of(const pc::Machine& machine, const std::string& program) {
  return "kel_em - " + program + " (" + pc::adapter_name(machine.config().adapter) + ")";
}

}  // namespace

bool WindowFront::open(pc::Machine& machine, const std::string& program, std::ostream& errors,
                       std::string* error) {
  machine_ = &machine;
  errors_ = &errors;
  const std::string cannot_open = "KEL_EM_DISPLAY=window: the window cannot open: ";
  if (!init_desktop_video()) {
    *error = cannot_open + SDL_GetError();
    return false;
  }
  sdl_video_ = true;
  // The graphics modes' 320 pixels twice over, 640x480; Hercules' 720 once,
  // 720x540: each a whole multiple of the picture at 4:3.
  const bool hercules = machine.config().adapter == pc::AdapterKind::kHercules;
  window_ = std::make_unique<SdlWindow>(title_of(machine, program), hercules ? 720 : 640,
                                        hercules ? 540 : 480);
  if (!window_->ok()) {
    *error = cannot_open + window_->error();
    return false;
  }
  audio_ = std::make_unique<SquareWaveAudio>();
  SDL_StartTextInput();
  return true;
}

WindowFront::~WindowFront() {
  audio_.reset();
  window_.reset();
  if (sdl_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void WindowFront::start(ScriptPlayer& player) {
  player_ = &player;
  machine_->set_idle_hook([this](pc::IdleReason reason) { on_idle(reason); });
  machine_->scheduler().at(machine_->clock().now_ns() + kFrameNs, [this] { on_frame(); });
  present_if_changed();
}

void WindowFront::sound(uint32_t frequency_hz) {
  if (audio_) audio_->set_frequency(frequency_hz);
}

void WindowFront::on_frame() {
  poll_events();
  present_if_changed();
  machine_->scheduler().at(machine_->clock().now_ns() + kFrameNs, [this] { on_frame(); });
}

void WindowFront::keep_alive() {
  poll_events();
  present_if_changed();
}

void WindowFront::on_idle(pc::IdleReason reason) {
  // The person at the keyboard goes on where the script ends.
  if (!player_->done()) player_->on_idle(reason);
  poll_events();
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
  const int64_t now = machine_->clock().now_ns();
  const int64_t next = machine_->scheduler().next_time();
  if (next <= now) return;
  const int64_t ms = std::min<int64_t>((next - now) / 1'000'000, kFrameNs / 1'000'000);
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
    switch (e.type) {
      case SDL_QUIT:
        ending_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) ending_ = true;
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) over_picture_ = false;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          window_->redraw();
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        handle_key(e.key);
        break;
      case SDL_TEXTINPUT:
        handle_text(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        handle_mouse_motion(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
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
  if (alt && !ctrl && e.keysym.scancode == SDL_SCANCODE_RETURN) {
    if (e.repeat == 0) window_->toggle_full_screen();
    return true;
  }
  if (!ctrl || alt) return false;
  switch (e.keysym.scancode) {
    case SDL_SCANCODE_F5:
      if (e.repeat == 0) screenshot();
      return true;
    case SDL_SCANCODE_F9:
      ending_ = true;
      return true;
    case SDL_SCANCODE_F10:
      mouse_grabbed_ = false;
      window_->set_mouse_grab(false);
      return true;
    default:
      return false;
  }
}

void WindowFront::handle_key(const SDL_KeyboardEvent& e) {
  follow_shifts(static_cast<SDL_Keymod>(e.keysym.mod));
  if (e.type != SDL_KEYDOWN) return;
  if (emulator_key(e)) {
    expect_text_ = false;
    return;
  }
  // With Ctrl or Alt down no text comes, and the program wants the key
  // itself (Ctrl+C, Alt+X); AltGr is the layout's, and gives text.
  const bool ctrl_or_alt = (e.keysym.mod & (KMOD_CTRL | KMOD_LALT)) != 0;
  if (is_character_key(e.keysym.scancode) && !ctrl_or_alt) {
    expect_text_ = true;
    return;
  }
  expect_text_ = false;
  const uint16_t key = pc_key_of_scancode(e.keysym.scancode);
  if (key != 0) machine_->keyboard().press(key, shifts_);
}

void WindowFront::handle_text(const char* utf8) {
  if (!expect_text_) return;
  expect_text_ = false;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) {
    const uint8_t c = pc::cp437::from_unicode(next_code_point(p));
    if (c != 0) machine_->keyboard().type_from_layout(c);
  }
}

void WindowFront::handle_mouse_motion(int x, int y) {
  if (shown_.width == 0) return;
  const DisplayRect r = window_->picture_rect();
  over_picture_ = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
  follow_desktop_cursor();
  int px = 0;
  int py = 0;
  picture_point_of_window(r, shown_.width, shown_.height, x, y, &px, &py);
  const pc::MousePoint m =
      pc::mouse_point_of_picture(machine_->config().adapter, shown_.width, shown_.height, px, py);
  machine_->mouse().move_to(m.x, m.y);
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
  if (pressed && !mouse_grabbed_) {
    // A click takes the mouse into the machine, until Ctrl+F10.
    mouse_grabbed_ = true;
    window_->set_mouse_grab(true);
  }
  handle_mouse_motion(e.x, e.y);
  if (pressed) {
    machine_->mouse().press(b);
  } else {
    machine_->mouse().release(b);
  }
}

// A program that gives the mouse driver an event handler follows the mouse
// itself and draws its own pointer (the host's light pen, in graphics mode):
// over the picture the desktop's cursor would stand in its way. Elsewhere the
// desktop's cursor shows where the mouse is.
void WindowFront::follow_desktop_cursor() {
  const bool shown = !(over_picture_ && machine_->mouse_driver().has_event_handler());
  if (shown == desktop_cursor_shown_) return;
  desktop_cursor_shown_ = shown;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void WindowFront::present_if_changed() {
  follow_desktop_cursor();
  machine_->video().render(picture_);
  if (picture_.width == shown_.width && picture_.height == shown_.height &&
      picture_.pixels == shown_.pixels) {
    return;
  }
  window_->show(picture_);
  std::swap(shown_, picture_);
}

void WindowFront::screenshot() {
  namespace fs = std::filesystem;
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "kel_em-%04d.png", n);
    std::error_code ec;
    if (fs::exists(name, ec)) continue;
    pc::Picture p;
    machine_->video().render(p);
    std::string error;
    if (!write_png(p, name, &error)) *errors_ << "kel_em: " << error << "\n";
    return;
  }
  *errors_ << "kel_em: kel_em-9999.png exists; no screenshot written\n";
}

}  // namespace front
