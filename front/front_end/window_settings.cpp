/*
 * Turns one key and its text from the [window] section into a field of WindowSettings. Keys with
 * their own kind of value come first, each returning from its branch; what is left is looked up
 * among the on/off flags, and a key found nowhere is refused. A value is checked in full before it
 * is stored, so a refusal leaves the settings as they were and puts the reason in *why.
 */
#include "front/front_end/window_settings.h"

#include <cstdlib>
#include <optional>

#include "front/i18n/tr.h"

namespace front {

namespace {

// Exact and case-sensitive: On or 1 gives nullopt, which the caller reports.
std::optional<bool> on_off(const std::string& value) {
  if (value == "on" || value == "yes" || value == "true") return true;
  if (value == "off" || value == "no" || value == "false") return false;
  return std::nullopt;
}

std::optional<int> whole(const std::string& text, int lowest, int highest) {
  // Six digits always fit an int, so atoi() cannot overflow. Leading zeros count towards the six:
  // 000100 is 100, but 0000100 is refused.
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (const char c : text) {
    // Digits alone pass, so signs, spaces and trailing text are refused here; atoi() would accept
    // them.
    if (c < '0' || c > '9') return std::nullopt;
  }
  const int v = std::atoi(text.c_str());
  if (v < lowest || v > highest) return std::nullopt;
  return v;
}

}  // namespace

bool set_window_setting(WindowSettings& s, const std::string& key, const std::string& value,
                        std::string* why) {
  if (key == "size") {
    if (value == "auto") {
      // Zero by zero stands for auto. It cannot be written as 0x0, which is below the smallest
      // size accepted further down.
      s.width = s.height = 0;
      return true;
    }
    // Split at the first x: 960x720 gives 960 and 720, while 960x720x2 leaves 720x2 for the
    // height, which whole() refuses.
    const size_t x = value.find('x');
    // A 4K display at the most: a window of 16384x16384 would take some
    // 4 GB of pictures.
    const auto w = x == std::string::npos ? std::nullopt : whole(value.substr(0, x), 160, 3840);
    const auto h = x == std::string::npos ? std::nullopt : whole(value.substr(x + 1), 100, 2160);
    if (!w || !h) {
      *why =
          tr("use auto or WIDTHxHEIGHT in pixels, such as 960x720 (at least 160x100, at most "
             "3840x2160)");
      return false;
    }
    s.width = *w;
    s.height = *h;
    return true;
  }
  if (key == "scaling") {
    if (value == "sharp-bilinear") {
      s.scaling = Scaling::kSharpBilinear;
    } else if (value == "integer") {
      s.scaling = Scaling::kInteger;
    } else {
      *why = tr("use sharp-bilinear or integer");
      return false;
    }
    return true;
  }
  if (key == "keyboard") {
    if (value == "typed") {
      s.keyboard = KeyboardMapping::kTyped;
    } else if (value == "positional") {
      s.keyboard = KeyboardMapping::kPositional;
    } else {
      *why =
          "use typed (each key types the character its cap shows) or positional (each key "
          "types the MO5 key's character at its place)";
      return false;
    }
    return true;
  }
  if (key == "volume") {
    const auto v = whole(value, 0, 100);
    if (!v) {
      *why = tr("use a whole number of percent, 0 to 100");
      return false;
    }
    s.volume = *v;
    return true;
  }
  // The key is settled before the value is read, so an unknown key is reported as such whatever
  // its value.
  bool* flag = key == "full_screen"            ? &s.full_screen
               : key == "aspect_correction"    ? &s.aspect_correction
               : key == "mute"                 ? &s.mute
               : key == "pause_when_unfocused" ? &s.pause_when_unfocused
               : key == "capture_mouse"        ? &s.capture_mouse
                                               : nullptr;
  if (flag == nullptr) {
    *why =
        tr("not a setting of [window]; they are size, full_screen, scaling, aspect_correction, "
           "volume, mute, pause_when_unfocused, keyboard and capture_mouse");
    return false;
  }
  const auto v = on_off(value);
  if (!v) {
    *why = tr("use on or off");
    return false;
  }
  *flag = *v;
  return true;
}

}  // namespace front
