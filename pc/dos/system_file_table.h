// The system file table: one entry per open file or device, shared by every
// handle that refers to it (handles duplicated, or inherited by a child),
// with the count of those handles. The entry goes when its last handle closes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "pc/dos/drive.h"
#include "pc/dos/host_file.h"

namespace pc::dos {

// The open mode byte of function 3Dh.
enum OpenMode : uint8_t {
  kAccessMask = 0x07,
  kReadOnly = 0x00,
  kWriteOnly = 0x01,
  kReadWrite = 0x02,
  kReservedBit = 0x08,
  kSharingMask = 0x70,
  kNoInherit = 0x80,
};

struct OpenFile {
  Device device = Device::kNone;
  HostFile file;
  uint32_t position = 0;
  uint8_t mode = kReadWrite;
  bool written = false;
  bool raw = false;  // a device in raw mode (IOCTL): no line editing, no tabs expanded
  std::string dos_path;
  int references = 0;

  bool can_read() const { return (mode & kAccessMask) != kWriteOnly; }
  bool can_write() const { return (mode & kAccessMask) != kReadOnly; }
  bool inheritable() const { return (mode & kNoInherit) == 0; }
};

class SystemFileTable {
 public:
  // As many as FILES=40 in CONFIG.SYS gives.
  static constexpr int kEntries = 40;

  // The new entry's index with one reference, or -1 when the table is full.
  int add(OpenFile file);
  OpenFile* get(uint8_t index);
  void retain(uint8_t index);
  void release(uint8_t index);
  int in_use() const;

 private:
  std::array<std::unique_ptr<OpenFile>, kEntries> entries_;
};

}  // namespace pc::dos
