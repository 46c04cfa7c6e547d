// The handle functions of INT 21h: 3Ch-46h, and 4Eh/4Fh.
#include <algorithm>
#include <cstdio>
#include <system_error>

#include "pc/dos/dos.h"
#include "pc/dos/dos_error.h"
#include "pc/dos/guest_memory.h"
#include "pc/dos/psp.h"
#include "pc/machine.h"

namespace pc {

using dos::Device;
using dos::OpenFile;

namespace {

// The most bytes read from guest memory for a file name, passed to read_asciiz by each call here
// that takes a name at DS:DX.
constexpr uint32_t kMaxPath = 128;

// IOCTL device information words.
constexpr uint16_t kConInfo = 0x80D3;
constexpr uint16_t kNulInfo = 0x8084;
constexpr uint16_t kAuxInfo = 0x80C0;
constexpr uint16_t kPrnInfo = 0xA0C0;
// Bit 5 serves both ways: function 00h reports it for a raw CON, and function 01h takes it from
// DL.
constexpr uint16_t kRawBit = 0x0020;
constexpr uint16_t kFileNotWritten = 0x0040;
constexpr uint8_t kReady = 0xFF;

enum Whence : uint8_t { kFromStart = 0, kFromCurrent = 1, kFromEnd = 2 };

// The default is read and write: open_file refuses access values above kReadWrite before it calls
// this.
dos::HostFile::Access host_access(uint8_t mode) {
  switch (mode & dos::kAccessMask) {
    case dos::kReadOnly:
      return dos::HostFile::Access::kRead;
    case dos::kWriteOnly:
      return dos::HostFile::Access::kWrite;
    default:
      return dos::HostFile::Access::kReadWrite;
  }
}

}  // namespace

// A handle is looked up twice: the current program's job file table gives an entry number, and
// files_ turns that into the open file. Null covers both an unused handle and an entry that files_
// does not hold, so callers need one test for an invalid handle.
OpenFile* Dos::file_of(uint16_t handle) {
  const uint8_t entry = dos::psp::JobFileTable(machine_.memory(), current_psp_).get(handle);
  if (entry == dos::psp::kUnusedHandle) return nullptr;
  return files_.get(entry);
}

// The handle is looked for first, so a full job file table takes no entry in files_. On failure it
// returns -1 with error set; on success error stays as it was.
int Dos::add_handle(OpenFile file, uint16_t& error) {
  dos::psp::JobFileTable jft(machine_.memory(), current_psp_);
  const int handle = jft.first_free();
  const int entry = handle < 0 ? -1 : files_.add(std::move(file));
  if (entry < 0) {
    error = dos::kErrorTooManyOpenFiles;
    return -1;
  }
  jft.set(uint16_t(handle), uint8_t(entry));
  return handle;
}

void Dos::open_standard_handles() {
  dos::psp::JobFileTable jft(machine_.memory(), current_psp_);
  auto device = [](Device d, uint8_t mode) {
    OpenFile f;
    f.device = d;
    f.mode = mode;
    return f;
  };
  // Handles 0, 1 and 2 share one CON entry, so raw mode set through one holds for all three. The
  // add and the two retains match the three handles, and closing one leaves the others open.
  const int con = files_.add(device(Device::kCon, dos::kReadWrite));
  for (uint16_t h = 0; h < 3; ++h) {
    jft.set(h, uint8_t(con));
    if (h > 0) files_.retain(uint8_t(con));
  }
  jft.set(3, uint8_t(files_.add(device(Device::kAux, dos::kReadWrite))));
  jft.set(4, uint8_t(files_.add(device(Device::kPrn, dos::kWriteOnly))));
}

void Dos::create_file(sys::Regs& f) {
  const std::string name = dos::read_asciiz(machine_.memory(), {f.dx, f.ds}, kMaxPath);
  const dos::Drive::Resolved r = drive_.resolve(name);
  if (r.error != 0) return fail(f, r.error);
  if (f.cx & (dos::DirectorySearch::kVolumeLabel | dos::DirectorySearch::kDirectory)) {
    return fail(f, dos::kErrorAccessDenied);
  }
  // Both tables are checked before the host file is touched: otherwise a call that ends with no
  // handle could already have created a file.
  if (dos::psp::JobFileTable(machine_.memory(), current_psp_).first_free() < 0 ||
      files_.in_use() >= dos::SystemFileTable::kEntries) {
    return fail(f, dos::kErrorTooManyOpenFiles);
  }
  OpenFile file;
  file.device = r.device;
  // The handle can read and write even when CX asks for the read-only attribute, which is passed
  // on for the host file alone.
  file.mode = dos::kReadWrite;
  file.dos_path = r.dos_path;
  if (r.device == Device::kNone) {
    if (r.is_directory) return fail(f, dos::kErrorAccessDenied);
    const uint16_t error = file.file.create(r.host, f.cx & dos::DirectorySearch::kReadOnly);
    if (error != 0) return fail(f, error);
  }
  uint16_t error = 0;
  const int handle = add_handle(std::move(file), error);
  if (handle < 0) return fail(f, error);
  f.ax = uint16_t(handle);
  succeed(f);
}

void Dos::open_file(sys::Regs& f) {
  const uint8_t mode = f.al();
  // The access, the reserved bit and the sharing mode are judged before the name is read. Sharing
  // modes 0 to 4 pass: mode 42h gives 4 and is accepted, 52h gives 5 and is refused.
  if ((mode & dos::kAccessMask) > dos::kReadWrite || (mode & dos::kReservedBit) ||
      ((mode & dos::kSharingMask) >> 4) > 4) {
    return fail(f, dos::kErrorInvalidAccessCode);
  }
  const std::string name = dos::read_asciiz(machine_.memory(), {f.dx, f.ds}, kMaxPath);
  const dos::Drive::Resolved r = drive_.resolve(name);
  if (r.error != 0) return fail(f, r.error);
  // A directory is answered as a missing file. Devices skip this test, as they have no file on the
  // host.
  if (r.device == Device::kNone && (!r.exists || r.is_directory)) {
    return fail(f, dos::kErrorFileNotFound);
  }
  if (dos::psp::JobFileTable(machine_.memory(), current_psp_).first_free() < 0 ||
      files_.in_use() >= dos::SystemFileTable::kEntries) {
    return fail(f, dos::kErrorTooManyOpenFiles);
  }
  OpenFile file;
  file.device = r.device;
  file.mode = mode;
  file.dos_path = r.dos_path;
  if (r.device == Device::kNone) {
    const uint16_t error = file.file.open(r.host, host_access(mode));
    if (error != 0) return fail(f, error);
  }
  uint16_t error = 0;
  const int handle = add_handle(std::move(file), error);
  if (handle < 0) return fail(f, error);
  f.ax = uint16_t(handle);
  succeed(f);
}

void Dos::close_handle(sys::Regs& f) {
  dos::psp::JobFileTable jft(machine_.memory(), current_psp_);
  const uint8_t entry = jft.get(f.bx);
  if (entry == dos::psp::kUnusedHandle || files_.get(entry) == nullptr) {
    return fail(f, dos::kErrorInvalidHandle);
  }
  // Only this handle is freed; the open file lives on while a duplicate or another program's
  // handle still counts on it.
  jft.set(f.bx, dos::psp::kUnusedHandle);
  files_.release(entry);
  succeed(f);
}

void Dos::read_handle(sys::Regs& f) {
  OpenFile* file = file_of(f.bx);
  if (file == nullptr) return fail(f, dos::kErrorInvalidHandle);
  if (!file->can_read()) return fail(f, dos::kErrorAccessDenied);
  const sys::FarPtr to{f.dx, f.ds};
  // Devices keep no position, so read_device takes the whole request, and its count, never above
  // CX, fits AX.
  if (file->device != Device::kNone) {
    f.ax = uint16_t(read_device(*file, to, f.cx));
    return succeed(f);
  }
  std::vector<uint8_t> bytes(f.cx);
  const int64_t n = file->file.read_at(file->position, bytes.data(), f.cx);
  if (n < 0) return fail(f, dos::kErrorAccessDenied);
  // Only the bytes really read reach guest memory, and the position moves by the same number. A
  // read of nothing succeeds with AX 0, which is how a program sees the end of the file.
  dos::write_bytes(machine_.memory(), to, bytes.data(), uint32_t(n));
  file->position += uint32_t(n);
  f.ax = uint16_t(n);
  succeed(f);
}

void Dos::write_handle(sys::Regs& f) {
  OpenFile* file = file_of(f.bx);
  if (file == nullptr) return fail(f, dos::kErrorInvalidHandle);
  if (!file->can_write()) return fail(f, dos::kErrorAccessDenied);
  const sys::FarPtr from{f.dx, f.ds};
  if (file->device != Device::kNone) {
    uint16_t written = 0;
    const uint16_t error = write_device(*file, from, f.cx, written);
    // After a critical error answered with fail, the count of characters already sent is dropped
    // and the caller gets the error alone.
    if (error != 0) return fail(f, error);
    f.ax = written;
    return succeed(f);
  }
  // From here on ioctl function 00h leaves kFileNotWritten out of the information word.
  file->written = true;
  // A write of no bytes sets the file's size to the position.
  if (f.cx == 0) {
    if (file->position > dos::HostFile::kMaxSize) return fail(f, dos::kErrorWriteFault);
    if (!file->file.truncate(file->position)) return fail(f, dos::kErrorAccessDenied);
    f.ax = 0;
    return succeed(f);
  }
  // A file never grows to 2 GiB: DOS would read its size wrong.
  if (uint64_t{file->position} + f.cx > dos::HostFile::kMaxSize)
    return fail(f, dos::kErrorWriteFault);
  const std::vector<uint8_t> bytes = dos::read_bytes(machine_.memory(), from, f.cx);
  const int64_t n = file->file.write_at(file->position, bytes.data(), f.cx);
  if (n < 0) return fail(f, dos::kErrorAccessDenied);
  file->position += uint32_t(n);
  f.ax = uint16_t(n);
  succeed(f);
}

void Dos::delete_file(sys::Regs& f) {
  const std::string name = dos::read_asciiz(machine_.memory(), {f.dx, f.ds}, kMaxPath);
  const dos::Drive::Resolved r = drive_.resolve(name);
  if (r.error != 0) return fail(f, r.error);
  // Devices and directories are refused before the test for existence, so they give access denied,
  // not file not found.
  if (r.device != Device::kNone || r.is_directory) return fail(f, dos::kErrorAccessDenied);
  if (!r.exists) return fail(f, dos::kErrorFileNotFound);
  std::error_code ec;
  // The error_code form keeps a host failure from throwing through the guest's call; any false
  // result becomes access denied.
  if (!std::filesystem::remove(r.host, ec)) return fail(f, dos::kErrorAccessDenied);
  succeed(f);
}

void Dos::seek_handle(sys::Regs& f) {
  if (f.al() > kFromEnd) return fail(f, dos::kErrorInvalidFunction);
  OpenFile* file = file_of(f.bx);
  if (file == nullptr) return fail(f, dos::kErrorInvalidHandle);
  const uint32_t offset = (uint32_t{f.cx} << 16) | f.dx;
  if (file->device != Device::kNone) {
    // A seek on a device succeeds and does nothing; DX:AX reports position 0.
    f.ax = f.dx = 0;
    return succeed(f);
  }
  // The position is a 32-bit number: a move before the start wraps, as in DOS.
  const uint32_t base = f.al() == kFromStart     ? 0
                        : f.al() == kFromCurrent ? file->position
                                                 : file->file.size();
  // Unsigned addition also serves negative moves: from position 10h, CX:DX = FFFF:FFF0 gives 0.
  // The result is not checked against the size, so it may lie past the end; write_handle does the
  // refusing when a write would go too far.
  file->position = base + offset;
  f.ax = uint16_t(file->position);
  f.dx = uint16_t(file->position >> 16);
  succeed(f);
}

void Dos::ioctl(sys::Regs& f) {
  OpenFile* file = file_of(f.bx);
  const uint8_t function = f.al();
  // Functions 00h to 07h take a handle in BX, so the cases below may use file unchecked. Function
  // 08h takes a drive in BL instead, and there file may be null.
  if (function <= 0x07 && file == nullptr) return fail(f, dos::kErrorInvalidHandle);
  switch (function) {
    case 0x00: {
      uint16_t info = 0;
      switch (file->device) {
        case Device::kCon:
          info = uint16_t(kConInfo | (file->raw ? kRawBit : 0));
          break;
        case Device::kNul:
          info = kNulInfo;
          break;
        case Device::kAux:
          info = kAuxInfo;
          break;
        case Device::kPrn:
          info = kPrnInfo;
          break;
        case Device::kNone:
          // The low bits hold the drive counted from 0: drive number 3 on a file not yet written
          // gives 0042h.
          info = uint16_t((drive_.number() - 1) | (file->written ? 0 : kFileNotWritten));
          break;
      }
      f.dx = f.ax = info;
      return succeed(f);
    }
    case 0x01:
      if (file->device == Device::kNone || f.dh() != 0) return fail(f, dos::kErrorInvalidFunction);
      // The mode belongs to the open file, not the handle, so duplicates and inherited handles
      // change with it. read_device and write_device choose between raw and cooked by it.
      file->raw = (f.dl() & kRawBit) != 0;
      return succeed(f);
    case 0x06:
      if (file->device == Device::kNone) {
        f.al() = file->position < file->file.size() ? kReady : 0;
      } else {
        // CON is also ready while the rest of an earlier cooked line waits in console_line_, even
        // with no key pressed.
        f.al() = file->device == Device::kCon && !console_.key_ready() && console_line_.empty()
                     ? 0
                     : kReady;
      }
      return succeed(f);
    case 0x07:
      f.al() = kReady;
      return succeed(f);
    case 0x08:
      // BL 0 means the default drive, and the one drive there is may also be named by its number.
      if (f.bl() != 0 && f.bl() != drive_.number()) return fail(f, dos::kErrorInvalidDrive);
      f.ax = 1;  // not removable
      return succeed(f);
    default: {
      char text[64];
      std::snprintf(text, sizeof text, "INT 21h IOCTL function 44%02Xh is not provided", function);
      machine_.log().write_once(text, text);
      return fail(f, dos::kErrorInvalidFunction);
    }
  }
}

void Dos::duplicate_handle(sys::Regs& f) {
  dos::psp::JobFileTable jft(machine_.memory(), current_psp_);
  const uint8_t entry = jft.get(f.bx);
  if (entry == dos::psp::kUnusedHandle || files_.get(entry) == nullptr) {
    return fail(f, dos::kErrorInvalidHandle);
  }
  const int handle = jft.first_free();
  if (handle < 0) return fail(f, dos::kErrorTooManyOpenFiles);
  // Both handles now name the same entry, so they share one position and one raw mode; a seek
  // through either moves both.
  jft.set(uint16_t(handle), entry);
  files_.retain(entry);
  f.ax = uint16_t(handle);
  succeed(f);
}

void Dos::force_duplicate_handle(sys::Regs& f) {
  dos::psp::JobFileTable jft(machine_.memory(), current_psp_);
  const uint8_t entry = jft.get(f.bx);
  if (entry == dos::psp::kUnusedHandle || files_.get(entry) == nullptr || f.cx >= jft.size()) {
    return fail(f, dos::kErrorInvalidHandle);
  }
  // Without this return, the release below could drop the last count on the entry that is then
  // stored again.
  if (f.cx == f.bx) return succeed(f);
  const uint8_t old = jft.get(f.cx);
  // The target is closed silently if open. If it already names the same entry, the count goes from
  // 2 to 1 and back to 2, so the file stays open.
  if (old != dos::psp::kUnusedHandle) files_.release(old);
  jft.set(f.cx, entry);
  files_.retain(entry);
  succeed(f);
}

void Dos::find_first(sys::Regs& f) {
  const std::string name = dos::read_asciiz(machine_.memory(), {f.dx, f.ds}, kMaxPath);
  const dos::Drive::Location where = drive_.locate(name);
  if (where.error != 0) return fail(f, where.error);
  const bool is_root = where.dos_directory.size() == 3;  // "C:\"
  // The search writes to the current DTA, and CL carries the attributes wanted.
  const uint16_t error = search_.first(machine_.memory(), dta_, where.directory, is_root,
                                       where.last, f.cl(), drive_.number());
  if (error != 0) return fail(f, error);
  succeed(f);
}

void Dos::find_next(sys::Regs& f) {
  // No register is read: the pattern and attributes are those of the earlier find_first, so the
  // DTA in force must be the one that search used.
  const uint16_t error = search_.next(machine_.memory(), dta_);
  if (error != 0) return fail(f, error);
  succeed(f);
}

}  // namespace pc
