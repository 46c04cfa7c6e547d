#include "host/blocks/draw_block.h"

#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/blocks/block_colour.h"
#include "host/blocks/block_format.h"
#include "host/screen/planes/colours.h"
#include "sys/machine.h"

namespace host {

namespace {

// The block's bytes in order, within the client's segment only: the offset
// does not wrap past FFFFh. A block that reaches the end of the segment ends
// there, in the middle of an item or of a pass: what was drawn stays drawn.
// Every call thus reads at most 64 KiB, whatever the bytes hold.
//
// The bytes come through a small buffer of the host's, a block move at a
// time, as a decoder on the MO5 would read them with string instructions.
class BlockReader {
 public:
  explicit BlockReader(sys::FarPtr start) : at_(start), start_(start.off) {}

  bool next(uint8_t& byte) {
    if (next_ == filled_ && !fill()) return false;
    byte = buffer_[next_++];
    return true;
  }

  uint32_t bytes_read() const {
    const uint32_t fetched = ended_ ? 0x10000u - start_ : uint16_t(at_.off - start_);
    return fetched - (filled_ - next_);
  }

 private:
  static constexpr uint16_t kChunk = 64;

  bool fill() {
    if (ended_) return false;
    const uint32_t room = 0x10000u - at_.off;
    const auto n = uint16_t(room < kChunk ? room : kChunk);
    sys::read_far(buffer_, at_, n);
    at_.off = uint16_t(at_.off + n);
    ended_ = at_.off == 0;
    next_ = 0;
    filled_ = n;
    return true;
  }

  sys::FarPtr at_;
  uint16_t start_;
  bool ended_ = false;
  uint16_t next_ = 0;
  uint16_t filled_ = 0;
  uint8_t buffer_[kChunk];
};

// The bytes of the block that are drawn: block columns first_column ..
// columns - 1, and in each column its first `lines` lines.
struct Visible {
  int16_t first_column = 0;
  int16_t columns = 0;
  int16_t lines = 0;
};

constexpr int16_t kNotWritten = -1;

// The block's own width and height decide the walk; `visible` decides only
// which bytes are written. Each byte goes to the current place, which then
// moves a line down, and once it has passed E, the bottom line of the
// block's last column, moves back up to the top of the next column. Up to 40
// columns wide this is column order exactly. A wider block, which no save
// makes, keeps to the same rule: its later columns then start lower down
// than its top line, and a place past the planes is not written.
class BlockWalk {
 public:
  BlockWalk(int32_t start, int8_t width, int8_t height, const Visible& visible)
      : start_(start),
        place_(start),
        bottom_(start + int32_t(height) * kBytesPerRow + (kCellLines - 1) * kBytesPerLine + width),
        back_(int32_t(height + 1) * kBytesPerRow - 1),
        visible_(visible) {}

  void restart() {
    place_ = start_;
    column_ = 0;
    line_ = 0;
  }

  // The plane offset the current byte is written at, or kNotWritten; the
  // place then moves on to the next byte's.
  int16_t step() {
    const int32_t place = place_;
    const bool written = column_ >= visible_.first_column && column_ < visible_.columns &&
                         line_ < visible_.lines && place >= 0 && place < int32_t(kPlaneSize);
    place_ += kBytesPerLine;
    ++line_;
    if (place_ > bottom_) {
      place_ -= back_;
      ++column_;
      line_ = 0;
    }
    return written ? int16_t(place) : kNotWritten;
  }

  bool columns_done() const { return column_ >= visible_.columns; }

 private:
  int32_t start_;
  int32_t place_;
  int32_t bottom_;
  int32_t back_;
  int16_t column_ = 0;
  int16_t line_ = 0;
  Visible visible_;
};

// One stream, item by item, up to its end marker: every byte it produces is
// handed to `put` with the place the walk gives it. With `end_with_columns`
// the stream also ends after the item in which the last visible column was
// done. False when the block ended first.
template <class Put>
bool decode_stream(BlockReader& in, BlockWalk& walk, bool end_with_columns, Put put) {
  for (;;) {
    uint8_t count = 0;
    if (!in.next(count)) return false;
    const bool literal = count == kLiteralMark;
    if (literal) {
      if (!in.next(count)) return false;
      if (count == 0) return true;
    }
    uint8_t byte = 0;
    if (!literal && !in.next(byte)) return false;
    for (uint8_t i = 0; i < count; ++i) {
      if (literal && !in.next(byte)) return false;
      // Past the last visible column nothing can be written any more; the
      // bytes are still read, to find the end marker.
      if (!walk.columns_done()) put(walk.step(), byte);
    }
    if (end_with_columns && walk.columns_done()) return true;
  }
}

int16_t clamped(int16_t value, int16_t low, int16_t high) {
  return value < low ? low : value > high ? high : value;
}

int16_t smaller(int16_t a, int16_t b) {
  return a < b ? a : b;
}

// The screen's right and bottom edges and the window of max_columns x
// max_rows cells clip the block. A block placed at column or row -1 (BH or
// BL = 0) is clipped as well rather than refused: its first column is not
// drawn, and the places of its first row of cells, which lie before the
// planes, are not written.
Visible visible_part(const BlockPlace& p, int8_t width, int8_t height) {
  Visible v;
  v.lines =
      clamped(int16_t(smaller(int16_t(kTextRows - 1 - p.row), height) * kCellLines + kCellLines), 0,
              int16_t(p.max_rows * kCellLines));
  v.columns =
      clamped(int16_t(smaller(int16_t(kTextColumns - 1 - p.column), width) + 1), 0, p.max_columns);
  v.first_column = p.column < 0 ? int16_t(-p.column) : int16_t(0);
  return v;
}

}  // namespace

uint32_t draw_block(HostData& h, sys::FarPtr block, const BlockPlace& place) {
  BlockReader in(block);
  uint8_t header[kBlockHeaderBytes];
  for (uint8_t& byte : header) {
    if (!in.next(byte)) return in.bytes_read();
  }
  const auto width = int8_t(header[kBlockWidth]);
  const auto height = int8_t(header[kBlockHeight]);
  const Visible visible = visible_part(place, width, height);
  // Nothing would be written: the streams need not be read.
  if (visible.columns <= visible.first_column || visible.lines <= 0) {
    return in.bytes_read();
  }
  BlockWalk walk(int32_t(place.row) * kBytesPerRow + place.column, width, height, visible);

  // Every place the forme stream writes is counted, in walk order, so that
  // its group is shown even where the couleur stream does not come.
  uint8_t* forme = h.planes.forme;
  uint32_t forme_places = 0;
  const bool forme_done = decode_stream(in, walk, false, [&](int16_t at, uint8_t byte) {
    ++forme_places;
    if (at != kNotWritten) forme[at] = byte;
  });

  // Each couleur byte written is shown at once, with the forme byte already
  // in place. On CGA two different MO5 colours that map to one adapter
  // colour would show as one: the foreground takes its alt_colour then.
  walk.restart();
  uint8_t* couleur = h.planes.couleur;
  const uint8_t* map = h.screen.colour_map;
  const uint8_t* alt = h.screen.alt_colour;
  const bool keep_apart = adapter_of(h).records_colours;
  const auto draw_byte = ops(h).draw_byte;
  uint32_t couleur_places = 0;
  if (forme_done) {
    decode_stream(in, walk, true, [&](int16_t at, uint8_t stored) {
      ++couleur_places;
      if (at == kNotWritten) return;
      const uint8_t attribute = attribute_of_block_colour(stored);
      couleur[at] = attribute;
      const auto fg_colour = uint8_t(attribute >> 4);
      const auto bg_colour = uint8_t(attribute & 0x0F);
      uint8_t fg = map[fg_colour];
      const uint8_t bg = map[bg_colour];
      if (keep_apart && fg == bg && fg_colour != bg_colour) fg = alt[fg & 0x0F];
      draw_byte(forme[at], fg, bg, uint16_t(at));
    });
  }
  // A block that ends, or whose couleur stream ends, before the places of
  // its forme stream (no save makes one): the forme bytes stay, and their
  // groups are shown with the colours they have, as a write of service 2
  // shows them.
  for (; couleur_places < forme_places; ++couleur_places) {
    const int16_t at = walk.step();
    if (at == kNotWritten) continue;
    const uint8_t colours = couleur[at];
    draw_byte(forme[at], foreground_rule(h, uint8_t(colours >> 4)),
              background_rule(h, uint8_t(colours & 0x0F)), uint16_t(at));
  }
  return in.bytes_read();
}

}  // namespace host
