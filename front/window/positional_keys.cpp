/*
 * Translates a key's place into a character by searching a constant table that pairs each US
 * keyboard place with what the MO5 key there gives, plain and shifted. No state is kept, so the
 * answer depends on the scancode and Shift alone.
 */
#include "front/window/positional_keys.h"

namespace front {

namespace {

// One key of the table. Both characters are plain ASCII, which code page 437 shares, so they need
// no conversion.
struct Place {
  SDL_Scancode scancode;
  char plain;
  char shifted;
};

// The MO5's rows laid on the US keyboard's places, row by row.
constexpr Place kPlaces[] = {
    {SDL_SCANCODE_1, '1', '!'},           {SDL_SCANCODE_2, '2', '"'},
    {SDL_SCANCODE_3, '3', '#'},           {SDL_SCANCODE_4, '4', '$'},
    {SDL_SCANCODE_5, '5', '%'},           {SDL_SCANCODE_6, '6', '&'},
    {SDL_SCANCODE_7, '7', '\''},          {SDL_SCANCODE_8, '8', '('},
    {SDL_SCANCODE_9, '9', ')'},           {SDL_SCANCODE_0, '0', '`'},
    {SDL_SCANCODE_MINUS, '-', '='},       {SDL_SCANCODE_EQUALS, '+', ';'},
    {SDL_SCANCODE_Q, 'a', 'A'},           {SDL_SCANCODE_W, 'z', 'Z'},
    {SDL_SCANCODE_E, 'e', 'E'},           {SDL_SCANCODE_R, 'r', 'R'},
    {SDL_SCANCODE_T, 't', 'T'},           {SDL_SCANCODE_Y, 'y', 'Y'},
    {SDL_SCANCODE_U, 'u', 'U'},           {SDL_SCANCODE_I, 'i', 'I'},
    {SDL_SCANCODE_O, 'o', 'O'},           {SDL_SCANCODE_P, 'p', 'P'},
    {SDL_SCANCODE_LEFTBRACKET, '/', '?'}, {SDL_SCANCODE_RIGHTBRACKET, '*', ':'},
    {SDL_SCANCODE_A, 'q', 'Q'},           {SDL_SCANCODE_S, 's', 'S'},
    {SDL_SCANCODE_D, 'd', 'D'},           {SDL_SCANCODE_F, 'f', 'F'},
    {SDL_SCANCODE_G, 'g', 'G'},           {SDL_SCANCODE_H, 'h', 'H'},
    {SDL_SCANCODE_J, 'j', 'J'},           {SDL_SCANCODE_K, 'k', 'K'},
    {SDL_SCANCODE_L, 'l', 'L'},           {SDL_SCANCODE_SEMICOLON, 'm', 'M'},
    {SDL_SCANCODE_Z, 'w', 'W'},           {SDL_SCANCODE_X, 'x', 'X'},
    {SDL_SCANCODE_C, 'c', 'C'},           {SDL_SCANCODE_V, 'v', 'V'},
    {SDL_SCANCODE_B, 'b', 'B'},           {SDL_SCANCODE_N, 'n', 'N'},
    {SDL_SCANCODE_M, ',', '<'},           {SDL_SCANCODE_COMMA, '.', '>'},
    {SDL_SCANCODE_PERIOD, '@', '^'},      {SDL_SCANCODE_SPACE, ' ', ' '},
};

}  // namespace

// The Q place gives 'a', or 'A' with Shift; the 2 place gives '2' or '"'.
uint8_t mo5_char_at(SDL_Scancode scancode, bool shift) {
  for (const Place& p : kPlaces) {
    if (p.scancode == scancode) return uint8_t(shift ? p.shifted : p.plain);
  }
  // No entry holds the character 0, so it can stand for "no such key". The apostrophe and slash
  // places end here, for instance.
  return 0;
}

}  // namespace front
