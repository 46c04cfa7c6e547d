/*
 * Fills the fields of a file control block from text in guest memory, in a single pass.
 * parse_fcb_name() first presets the fields as the flags ask, then reads the blanks, the drive,
 * the name and the extension in that order. Parser carries the read offset and the wildcard state
 * from one step to the next, so the steps cannot be reordered.
 */
#include "pc/dos/fcb_name_parser.h"

#include <cstring>

namespace pc::dos {

namespace {

constexpr uint16_t kFcbDrive = 0;
constexpr uint16_t kFcbName = 1;
constexpr uint16_t kNameLength = 8;
constexpr uint16_t kFcbExtension = 9;
constexpr uint16_t kExtensionLength = 3;
constexpr uint16_t kFcbCurrentBlock = 12;  // and the record size after it
constexpr uint8_t kBadDrive = 0xFF;
constexpr uint8_t kWildcards = 0x01;

uint8_t upper(uint8_t c) {
  return (c >= 'a' && c <= 'z') ? uint8_t(c - 0x20) : c;
}

bool is_blank(uint8_t c) {
  return c == ' ' || c == '\t';
}

// Characters that end a name field.
bool is_terminator(uint8_t c) {
  return c <= ' ' || std::strchr(".\"/\\[]:<|>+=;,", c) != nullptr;
}

// Characters of which one is skipped before the name on request.
bool is_separator(uint8_t c) {
  // Zero is excluded by hand, as strchr() would match it with the end of the list.
  return is_blank(c) || (c != 0 && std::strchr(":<|>+=;,", c));
}

class Parser {
 public:
  Parser(Memory& memory, sys::FarPtr text, sys::FarPtr fcb)
      : memory_(memory), seg_(text.seg), si_(text.off), fcb_(fcb) {}

  uint8_t peek(uint16_t ahead = 0) const {
    // The offset wraps within its segment at 64 KiB, as SI does.
    return memory_.read8(sys::FarPtr{uint16_t(si_ + ahead), seg_}.linear());
  }
  void skip(uint16_t n = 1) { si_ = uint16_t(si_ + n); }
  void skip_blanks() {
    while (is_blank(peek())) skip();
  }
  uint16_t si() const { return si_; }

  void put(uint16_t field_offset, uint8_t value) {
    memory_.write8(fcb_.plus(field_offset).linear(), value);
  }
  void fill(uint16_t field_offset, uint8_t value, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) put(uint16_t(field_offset + i), value);
  }

  // One field; a field with no character is left alone unless `required`
  // (an extension after a dot is always rewritten).
  void field(uint16_t offset, uint16_t length, bool required) {
    if (!required && is_terminator(upper(peek()))) return;
    uint16_t room = length;
    uint16_t at = offset;
    for (uint8_t c = upper(peek()); !is_terminator(c); c = upper(peek())) {
      skip();
      // Characters beyond the field are read but not stored, so "LONGFILENAME" leaves LONGFILE and
      // the offset still moves past the whole name.
      if (room == 0) continue;
      --room;
      if (c == '*') {
        // `room` has already been lowered for the '*' itself, hence the + 1: in "A*" the star
        // finds room at 6 and writes seven '?', filling all eight places.
        fill(at, '?', uint16_t(room + 1));
        at = uint16_t(at + room + 1);
        room = 0;
        wildcards_ = true;
        continue;
      }
      if (c == '?') wildcards_ = true;
      put(at++, c);
    }
    fill(at, ' ', room);
  }

  bool wildcards() const { return wildcards_; }

 private:
  Memory& memory_;
  uint16_t seg_;
  uint16_t si_;
  sys::FarPtr fcb_;
  bool wildcards_ = false;
};

}  // namespace

FcbParseResult parse_fcb_name(Memory& memory, sys::FarPtr text, sys::FarPtr fcb, uint8_t flags,
                              uint32_t valid_drives) {
  Parser p(memory, text, fcb);
  // Presets must precede the parsing: a field that the text lacks keeps what is put here, or its
  // old content if its flag is set.
  if (!(flags & kParseKeepDriveIfNone)) p.put(kFcbDrive, 0);
  if (!(flags & kParseKeepNameIfNone)) p.fill(kFcbName, ' ', kNameLength);
  if (!(flags & kParseKeepExtensionIfNone)) p.fill(kFcbExtension, ' ', kExtensionLength);
  p.fill(kFcbCurrentBlock, 0, 4);

  p.skip_blanks();
  if ((flags & kParseSkipSeparators) && is_separator(p.peek())) {
    p.skip();
    p.skip_blanks();
  }

  bool bad_drive = false;
  const uint8_t letter = upper(p.peek());
  if (!is_terminator(letter) && p.peek(1) == ':') {
    const uint8_t drive = uint8_t(letter - '@');  // A: is 1
    // The first two tests guard the shift, which needs a drive from 1 to 32. C: gives 3 and looks
    // at bit 2.
    bad_drive = letter <= '@' || drive > 32 || !(valid_drives & (1u << (drive - 1)));
    // Stored even for a bad drive, and the parsing goes on, so the name fields and SI are still
    // set.
    p.put(kFcbDrive, drive);
    p.skip(2);
  }

  p.field(kFcbName, kNameLength, false);
  if (p.peek() == '.') {
    p.skip();
    p.field(kFcbExtension, kExtensionLength, true);
  }

  FcbParseResult r;
  r.si = p.si();
  // A bad drive hides a wildcard, as AL holds one result.
  r.al = bad_drive ? kBadDrive : p.wildcards() ? kWildcards : 0;
  return r;
}

}  // namespace pc::dos
