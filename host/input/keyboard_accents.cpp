#include "host/input/keyboard_accents.h"

namespace host {

namespace {

struct AccentEntry {
  uint8_t pc_code;
  AccentedLetter letter;
};

// The lower-case letters of French; the capitals of code page 437 and the
// letters of other languages have no MO5 sequence.
constexpr AccentEntry kAccentTable[] = {
    {0x81, {kDiaeresis, 'u'}},   // ü
    {0x82, {kAcute, 'e'}},       // é
    {0x83, {kCircumflex, 'a'}},  // â
    {0x84, {kDiaeresis, 'a'}},   // ä
    {0x85, {kGrave, 'a'}},       // à
    {0x87, {kCedilla, 'c'}},     // ç
    {0x88, {kCircumflex, 'e'}},  // ê
    {0x89, {kDiaeresis, 'e'}},   // ë
    {0x8A, {kGrave, 'e'}},       // è
    {0x8B, {kDiaeresis, 'i'}},   // ï
    {0x8C, {kCircumflex, 'i'}},  // î
    {0x93, {kCircumflex, 'o'}},  // ô
    {0x94, {kDiaeresis, 'o'}},   // ö
    {0x96, {kCircumflex, 'u'}},  // û
    {0x97, {kGrave, 'u'}},       // ù
};

}  // namespace

const AccentedLetter* find_accented_letter(uint8_t pc_code) {
  for (const AccentEntry& entry : kAccentTable) {
    if (entry.pc_code == pc_code) return &entry.letter;
  }
  return nullptr;
}

}  // namespace host
