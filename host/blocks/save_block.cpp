#include "host/blocks/save_block.h"

#include "host/base/screen_geometry.h"
#include "host/blocks/block_colour.h"
#include "host/blocks/block_format.h"
#include "sys/machine.h"

namespace host {

namespace {

// The emit step. The bound is compared before every byte, so the write
// position stays below `end` and never wraps round the segment. The bytes
// reach the client's buffer a block move at a time, and whatever was put
// reaches it before the writer goes, whether the save ends or fails.
class BlockWriter {
 public:
  BlockWriter(sys::FarPtr start, uint16_t end) : at_(start), end_(end) {}
  ~BlockWriter() { flush(); }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  bool put(uint8_t byte) {
    if (position() >= end_) return false;
    if (pending_ == kChunk) flush();
    buffer_[pending_++] = byte;
    return true;
  }

  uint16_t position() const { return uint16_t(at_.off + pending_); }

  // A byte put already, given its value afterwards.
  void fill_in(uint16_t offset, uint8_t byte) {
    if (offset >= at_.off && offset < position()) {
      buffer_[offset - at_.off] = byte;
    } else {
      sys::poke8(sys::FarPtr{offset, at_.seg}, byte);
    }
  }

 private:
  static constexpr uint16_t kChunk = 64;

  void flush() {
    if (pending_ == 0) return;
    sys::write_far(at_, buffer_, pending_);
    at_.off = uint16_t(at_.off + pending_);
    pending_ = 0;
  }

  sys::FarPtr at_;
  uint16_t end_;
  uint16_t pending_ = 0;
  uint8_t buffer_[kChunk];
};

constexpr uint8_t as_it_is(uint8_t byte) {
  return byte;
}

// One plane's bytes of the box in block order, each as the stream stores it.
// The encoding is one to one, so equal stored bytes are equal plane bytes and
// the items come out as if each byte were converted when it is emitted.
template <uint8_t (*Stored)(uint8_t)>
class BoxBytes {
 public:
  BoxBytes(const uint8_t* plane, const CellBox& box)
      : plane_(plane),
        top_(uint16_t(box.row * kBytesPerRow + box.column)),
        at_(top_),
        lines_(uint16_t(box.rows * kCellLines)) {}

  uint8_t next() {
    const uint8_t byte = plane_[at_];
    if (++line_ == lines_) {
      line_ = 0;
      at_ = ++top_;
    } else {
      at_ = uint16_t(at_ + kBytesPerLine);
    }
    return Stored(byte);
  }

 private:
  const uint8_t* plane_;
  uint16_t top_;
  uint16_t at_;
  uint16_t line_ = 0;
  uint16_t lines_;
};

// One stream from the n > 0 bytes of `bytes`, read once each in order with one
// byte of look-ahead: `here` is P[i] and `ahead` P[i + 1] while i < n - 1.
// A run starts wherever two bytes in a row are equal, a literal ends just
// before such a pair, and neither takes more than 255 bytes.
template <class Bytes>
bool encode_stream(Bytes& bytes, uint16_t n, BlockWriter& out) {
  const uint16_t last = uint16_t(n - 1);
  uint16_t i = 0;
  uint8_t here = bytes.next();
  uint8_t ahead = n > 1 ? bytes.next() : 0;
  const auto advance = [&] {
    here = ahead;
    if (++i < last) ahead = bytes.next();
  };
  bool finished = false;
  while (i < last && !finished) {
    uint8_t count = 0;
    if (here != ahead) {
      if (!out.put(kLiteralMark)) return false;
      const uint16_t count_at = out.position();
      if (!out.put(0)) return false;
      do {
        if (!out.put(here)) return false;
        ++count;
        advance();
      } while (count < kLongestItem && i < last && here != ahead);
      if (i == last && count < kLongestItem) {
        if (!out.put(here)) return false;
        ++count;
        finished = true;
      }
      out.fill_in(count_at, count);
    } else {
      const uint8_t value = here;
      do {
        ++count;
        advance();
      } while (count < kLongestItem && here == value && i < last);
      // Only the last byte can still equal the run's value here.
      if (count < kLongestItem && here == value) {
        ++count;
        finished = true;
      }
      if (!out.put(count) || !out.put(value)) return false;
    }
  }
  if (!finished && !(out.put(1) && out.put(here))) return false;
  return out.put(kLiteralMark) && out.put(kLiteralMark);
}

}  // namespace

uint16_t save_block(const Planes& planes, const CellBox& box, sys::FarPtr buffer, uint16_t end) {
  BlockWriter out(buffer, end);
  for (uint16_t i = 0; i < kBlockWidth; ++i) {
    if (!out.put(0)) return 0;
  }
  if (!out.put(uint8_t(box.columns - 1)) || !out.put(uint8_t(box.rows - 1))) return 0;
  const auto n = uint16_t(box.columns * box.rows * kCellLines);
  BoxBytes<as_it_is> forme(planes.forme, box);
  if (!encode_stream(forme, n, out)) return 0;
  BoxBytes<block_colour> couleur(planes.couleur, box);
  if (!encode_stream(couleur, n, out)) return 0;
  const auto length = uint16_t(out.position() - buffer.off - kBlockHeaderBytes);
  if (!out.put(kBlockTrailerMark)) return 0;
  for (uint8_t i = 0; i < kBlockTrailerZeros; ++i) {
    if (!out.put(0)) return 0;
  }
  out.fill_in(uint16_t(buffer.off + kBlockLengthHigh), uint8_t(length >> 8));
  out.fill_in(uint16_t(buffer.off + kBlockLengthLow), uint8_t(length));
  return uint16_t(length + kBlockFrameBytes);
}

}  // namespace host
