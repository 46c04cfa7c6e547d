/*
 * Checks the two translations from SDL's keyboard events to the PC's: scancodes to key codes, and
 * modifier masks to shift bits. Each test runs a table through one function. The halves complement
 * each other: a Shift or Ctrl scancode gives no key code, and its effect is expected in the shift
 * bits.
 */
#include "front/window/sdl_key_map.h"

#include <gtest/gtest.h>

#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"

namespace {

// The cursor keys and the keypad stay apart: Up expects the grey key's code, keypad 8 the plain
// one.
TEST(SdlKeyMap, KeysByTheirPlaceOnTheKeyboard) {
  namespace k = pc::key;
  const struct {
    SDL_Scancode scancode;
    // 0 where the scancode stands for no PC key.
    uint16_t key;
  } cases[] = {
      {SDL_SCANCODE_A, k::kA},
      {SDL_SCANCODE_Q, k::kQ},
      {SDL_SCANCODE_Z, k::kZ},
      {SDL_SCANCODE_M, k::kM},
      {SDL_SCANCODE_1, k::k1},
      {SDL_SCANCODE_0, k::k0},
      {SDL_SCANCODE_F1, k::kF1},
      {SDL_SCANCODE_F10, k::kF10},
      {SDL_SCANCODE_ESCAPE, k::kEsc},
      {SDL_SCANCODE_RETURN, k::kEnter},
      {SDL_SCANCODE_KP_ENTER, k::kKeypadEnter},
      {SDL_SCANCODE_UP, k::kGreyUp},
      {SDL_SCANCODE_KP_8, k::kUp},
      {SDL_SCANCODE_DOWN, k::kGreyDown},
      {SDL_SCANCODE_KP_PERIOD, k::kDelete},
      {SDL_SCANCODE_PRINTSCREEN, k::kPrintScreen},
      {SDL_SCANCODE_KP_MULTIPLY, k::kPrtScStar},
      {SDL_SCANCODE_NONUSBACKSLASH, k::kBackslash},
      {SDL_SCANCODE_CAPSLOCK, k::kCapsLock},
      // The Windows keys are not the PC's; Shift, Ctrl, Alt come as state.
      {SDL_SCANCODE_LGUI, 0},
      {SDL_SCANCODE_LSHIFT, 0},
      {SDL_SCANCODE_RCTRL, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(front::pc_key_of_scancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(SdlKeyMap, ModifiersBecomeTheFlagBytesShiftBits) {
  namespace b = pc::bda;
  const struct {
    // An int, since or-ing two KMOD_ values gives one in C++; the call casts it back.
    int mod;
    uint8_t shifts;
  } cases[] = {
      {KMOD_NONE, 0},
      {KMOD_LSHIFT, b::kLeftShiftDown},
      {KMOD_RSHIFT, b::kRightShiftDown},
      {KMOD_LCTRL, b::kCtrlDown},
      {KMOD_RCTRL, b::kCtrlDown},
      {KMOD_LALT | KMOD_RSHIFT, uint8_t(b::kAltDown | b::kRightShiftDown)},
      // Caps Lock and Num Lock are the machine's own toggles, not shift keys.
      {KMOD_CAPS | KMOD_NUM, 0},
  };
  for (const auto& c : cases) {
    // A failing row is named by its mask in decimal: left Alt with right Shift, 0x100 | 0x002,
    // prints 258.
    EXPECT_EQ(front::pc_shifts_of_modifiers(SDL_Keymod(c.mod)), c.shifts) << c.mod;
  }
}

}  // namespace
