/*
 * Translates SDL's view of the keyboard into the PC's, in two independent and stateless steps: a
 * scancode becomes a make code, and the modifier mask becomes BIOS shift bits. Keys that SDL
 * numbers in runs are worked out by their distance from the start of the run, or through a table
 * for the letters; the others go through a switch.
 */
#include "front/window/sdl_key_map.h"

#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"

namespace front {

uint16_t pc_key_of_scancode(SDL_Scancode scancode) {
  namespace k = pc::key;
  // SDL numbers A..Z, 1..0 and F1..F12 in runs; the PC's letters follow the
  // rows of the keyboard instead.
  static constexpr uint16_t kLetters[26] = {
      k::kA, k::kB, k::kC, k::kD, k::kE, k::kF, k::kG, k::kH, k::kI, k::kJ, k::kK, k::kL, k::kM,
      k::kN, k::kO, k::kP, k::kQ, k::kR, k::kS, k::kT, k::kU, k::kV, k::kW, k::kX, k::kY, k::kZ};
  // The distance from A is the table's index: C is 2 past A and gives kLetters[2], which is kC.
  // The table must stay in alphabetical order.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return kLetters[scancode - SDL_SCANCODE_A];
  }
  // SDL puts 0 after 9, as the PC's top row does, so one offset serves all ten digits: 0 is 9 past
  // 1 and gives k1 + 9.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
    return static_cast<uint16_t>(k::k1 + (scancode - SDL_SCANCODE_1));
  }
  // The run stops at F10. F11 and F12 have no case below either and give 0.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return static_cast<uint16_t>(k::kF1 + (scancode - SDL_SCANCODE_F1));
  }
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE:
      return k::kEsc;
    case SDL_SCANCODE_MINUS:
      return k::kMinus;
    case SDL_SCANCODE_EQUALS:
      return k::kEquals;
    case SDL_SCANCODE_BACKSPACE:
      return k::kBackspace;
    case SDL_SCANCODE_TAB:
      return k::kTab;
    case SDL_SCANCODE_LEFTBRACKET:
      return k::kLeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return k::kRightBracket;
    case SDL_SCANCODE_RETURN:
      return k::kEnter;
    case SDL_SCANCODE_SEMICOLON:
      return k::kSemicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return k::kQuote;
    case SDL_SCANCODE_GRAVE:
      return k::kBackquote;
    case SDL_SCANCODE_BACKSLASH:
      return k::kBackslash;
    // The 102-key keyboard's key left of Z (< > on a French one) sends the
    // backslash key's code on the PC.
    case SDL_SCANCODE_NONUSBACKSLASH:
      return k::kBackslash;
    case SDL_SCANCODE_COMMA:
      return k::kComma;
    case SDL_SCANCODE_PERIOD:
      return k::kPeriod;
    case SDL_SCANCODE_SLASH:
      return k::kSlash;
    case SDL_SCANCODE_KP_MULTIPLY:
      return k::kPrtScStar;
    case SDL_SCANCODE_SPACE:
      return k::kSpace;
    case SDL_SCANCODE_CAPSLOCK:
      return k::kCapsLock;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return k::kNumLock;
    case SDL_SCANCODE_SCROLLLOCK:
      return k::kScrollLock;
    // The keypad's digits give the codes named for cursor movement: on the PC such a key has one
    // make code, and Num Lock decides between the digit and the movement.
    case SDL_SCANCODE_KP_7:
      return k::kHome;
    case SDL_SCANCODE_KP_8:
      return k::kUp;
    case SDL_SCANCODE_KP_9:
      return k::kPageUp;
    case SDL_SCANCODE_KP_MINUS:
      return k::kKeypadMinus;
    case SDL_SCANCODE_KP_4:
      return k::kLeft;
    case SDL_SCANCODE_KP_5:
      return k::kKeypad5;
    case SDL_SCANCODE_KP_6:
      return k::kRight;
    case SDL_SCANCODE_KP_PLUS:
      return k::kKeypadPlus;
    case SDL_SCANCODE_KP_1:
      return k::kEnd;
    case SDL_SCANCODE_KP_2:
      return k::kDown;
    case SDL_SCANCODE_KP_3:
      return k::kPageDown;
    case SDL_SCANCODE_KP_0:
      return k::kInsert;
    case SDL_SCANCODE_KP_PERIOD:
      return k::kDelete;
    case SDL_SCANCODE_KP_ENTER:
      return k::kKeypadEnter;
    case SDL_SCANCODE_KP_DIVIDE:
      return k::kKeypadSlash;
    case SDL_SCANCODE_PRINTSCREEN:
      return k::kPrintScreen;
    // The separate cursor keys get grey codes of their own, which keeps them distinct from the
    // keypad's keys of the same name.
    case SDL_SCANCODE_HOME:
      return k::kGreyHome;
    case SDL_SCANCODE_UP:
      return k::kGreyUp;
    case SDL_SCANCODE_PAGEUP:
      return k::kGreyPageUp;
    case SDL_SCANCODE_LEFT:
      return k::kGreyLeft;
    case SDL_SCANCODE_RIGHT:
      return k::kGreyRight;
    case SDL_SCANCODE_END:
      return k::kGreyEnd;
    case SDL_SCANCODE_DOWN:
      return k::kGreyDown;
    case SDL_SCANCODE_PAGEDOWN:
      return k::kGreyPageDown;
    case SDL_SCANCODE_INSERT:
      return k::kGreyInsert;
    case SDL_SCANCODE_DELETE:
      return k::kGreyDelete;
    default:
      return 0;
  }
}

// The two Shift keys keep separate bits, while KMOD_CTRL and KMOD_ALT each cover the left and the
// right key. Right Shift with left Ctrl gives kRightShiftDown | kCtrlDown. Lock states in `mod`,
// such as Caps Lock, are not passed on.
uint8_t pc_shifts_of_modifiers(SDL_Keymod mod) {
  uint8_t s = 0;
  if ((mod & KMOD_RSHIFT) != 0) s |= pc::bda::kRightShiftDown;
  if ((mod & KMOD_LSHIFT) != 0) s |= pc::bda::kLeftShiftDown;
  if ((mod & KMOD_CTRL) != 0) s |= pc::bda::kCtrlDown;
  if ((mod & KMOD_ALT) != 0) s |= pc::bda::kAltDown;
  return s;
}

}  // namespace front
