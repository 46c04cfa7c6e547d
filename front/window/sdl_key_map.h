// The PC key of an SDL scancode, and the PC shift state of SDL's modifiers.
// Scancodes name the key's place on the keyboard, not its letter, as the PC's
// make codes do; so the machine sees the key where it is, and typed letters
// come separately through the host's layout (window_front.cpp).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace front {

// The make code of key_codes.h, or 0 for a key the PC keyboard has not.
// Shift, Ctrl and Alt give 0: they reach the machine as shift state.
uint16_t pc_key_of_scancode(SDL_Scancode scancode);

// The BIOS flag byte's shift bits (right Shift, left Shift, Ctrl, Alt).
uint8_t pc_shifts_of_modifiers(SDL_Keymod mod);

}  // namespace front
