// How the window shows the machine and plays its sound: the [window] section
// of the configuration file (config_file.h), kept by the window front end
// and changed by its keys while it runs (volume, mute).
#pragma once

#include <string>

namespace front {

enum class Scaling {
  // A whole-number enlargement with sharp pixels, then a smooth one to the
  // size of the window: every pixel as sharp as the screen allows, and the
  // picture fills the window at its aspect.
  kSharpBilinear,
  // Whole numbers across and down, every pixel row and column of one size;
  // black borders where the window is larger.
  kInteger,
};

// How the desktop's keys become the MO5's characters.
enum class KeyboardMapping {
  // By the character the desktop's layout gives: the key printed q types q.
  kTyped,
  // By the key's place: the key in the MO5 key's place types the MO5 key's
  // character (positional_keys.h), so the MO5's AZERTY rows lie under the
  // fingers on any keyboard.
  kPositional,
};

struct WindowSettings {
  Scaling scaling = Scaling::kSharpBilinear;
  // The picture at the 4:3 of a PC monitor, whatever its pixel count; off,
  // its pixels are square.
  bool aspect_correction = true;
  // The window's size at the start; 0 x 0: the largest whole multiple of the
  // picture that fits the desktop.
  int width = 0;
  int height = 0;
  bool full_screen = false;
  int volume = 100;  // percent
  bool mute = false;
  // The machine stops while the window does not have the keyboard.
  bool pause_when_unfocused = false;
  KeyboardMapping keyboard = KeyboardMapping::kTyped;
  // A click in the window keeps the desktop's pointer inside it until
  // Ctrl+F10; off, the pointer comes and goes freely, the light pen wherever
  // it is over the picture.
  bool capture_mouse = false;
};

// Sets the [window] setting `key` from its text; false, with *why saying what
// it takes, for an unknown key or a bad value.
bool set_window_setting(WindowSettings& settings, const std::string& key, const std::string& value,
                        std::string* why);

}  // namespace front
