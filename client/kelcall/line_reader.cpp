/*
 * Takes the input a byte at a time from the chunk and refills it when `next` meets `filled`, so a
 * line may span two reads and one reader must serve the whole file.
 */
#include "client/kelcall/line_reader.h"

#include "api/dos_files.h"
#include "sys/program.h"

namespace kelcall {

namespace {

LineRead ended(const KelcallData& d, uint16_t& length) {
  // 255 characters and a CR come to 256, cut to 255 and taken; 256 without a CR stay too long.
  if (length > 0 && d.line[length - 1] == '\r') --length;
  return length > kLineCapacity ? LineRead::kTooLong : LineRead::kLine;
}

}  // namespace

LineRead read_line(KelcallData& d, LineReader& reader, uint16_t& length) {
  length = 0;
  bool started = false;
  for (;;) {
    if (reader.next == reader.filled) {
      if (reader.at_end) return started ? ended(d, length) : LineRead::kEnd;
      const api::DosResult got =
          api::dos_read(reader.handle, sys::far_address_of(d.chunk), kReadChunk);
      if (!got.ok()) return LineRead::kUnreadable;
      reader.next = 0;
      reader.filled = got.value();
      // A read of no bytes is the end.
      reader.at_end = got.value() == 0;
      continue;
    }
    const char c = char(d.chunk[reader.next++]);
    started = true;
    if (c == '\n') return ended(d, length);
    // One character past the capacity may be the CR of the line end.
    if (length == kLineCapacity + 1) return LineRead::kTooLong;
    d.line[length++] = c;
  }
}

}  // namespace kelcall
