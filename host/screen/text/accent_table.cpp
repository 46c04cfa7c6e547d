#include "host/screen/text/accent_table.h"

#include "host/screen/accent_letters.h"

namespace host {

namespace {

// By glyph code from 0x11: o-diaeresis, a-diaeresis, a-grave, a-circumflex,
// c-cedilla, e-grave, e-acute, e-circumflex, e-diaeresis, i-circumflex,
// i-diaeresis, o-circumflex, u-grave, u-circumflex, u-diaeresis.
constexpr AccentPair kAccented[kLastAccented - kFirstAccented + 1] = {
    {kDiaeresis, 'o'}, {kDiaeresis, 'a'},  {kGrave, 'a'},     {kCircumflex, 'a'},
    {kCedilla, 'c'},   {kGrave, 'e'},      {kAcute, 'e'},     {kCircumflex, 'e'},
    {kDiaeresis, 'e'}, {kCircumflex, 'i'}, {kDiaeresis, 'i'}, {kCircumflex, 'o'},
    {kGrave, 'u'},     {kCircumflex, 'u'}, {kDiaeresis, 'u'},
};

}  // namespace

bool is_accent_letter(uint8_t byte) {
  return byte == kGrave || byte == kAcute || byte == kCircumflex || byte == kDiaeresis ||
         byte == kCedilla;
}

uint8_t accented_glyph(uint8_t accent, uint8_t base) {
  for (uint8_t code = kFirstAccented; code <= kLastAccented; ++code) {
    const AccentPair& p = kAccented[code - kFirstAccented];
    if (p.accent == accent && p.base == base) return code;
  }
  return 0;
}

AccentPair accent_pair_of(uint8_t code) {
  return kAccented[code - kFirstAccented];
}

}  // namespace host
