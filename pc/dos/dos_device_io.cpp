// Reading and writing the character devices, and the critical errors of
// the printer.
#include "pc/dos/dos.h"
#include "pc/dos/dos_error.h"
#include "pc/dos/guest_memory.h"
#include "pc/machine.h"

namespace pc {

using dos::Device;
using dos::OpenFile;

namespace {

// Critical errors: AH bit 7 (not a disk), 5-3 (ignore, retry and fail
// allowed), 0 (while writing); the answers in AL.
constexpr uint8_t kCharacterDeviceWriteError = 0xB9;
constexpr uint8_t kCriticalIgnore = 0;
constexpr uint8_t kCriticalRetry = 1;
constexpr uint8_t kCriticalAbort = 2;
constexpr uint8_t kCriticalFail = 3;

// The line buffer of a cooked CON read, as DOS's own: 127 characters and the CR.
constexpr uint16_t kConsoleLine = 128;

}  // namespace

uint32_t Dos::read_device(OpenFile& file, sys::FarPtr to, uint16_t count) {
  if (file.device != Device::kCon || count == 0) return 0;  // NUL, AUX and PRN: end of file
  if (!file.raw) check_break();
  Memory& memory = machine_.memory();
  if (file.raw) {
    for (uint16_t i = 0; i < count; ++i) memory.write8(to.linear() + i, console_.read_key());
    return count;
  }
  // A cooked read takes one line, edited and echoed, handed over with CR LF
  // (the LF echoed too); what the caller does not take waits for the next read.
  if (console_line_.empty()) {
    console_line_ = console_.read_line(kConsoleLine);
    console_.write(dos::ConsoleDevice::kLineFeed);
    console_line_ += "\r\n";
  }
  const uint32_t n = std::min<uint32_t>(count, uint32_t(console_line_.size()));
  dos::write_bytes(memory, to, reinterpret_cast<const uint8_t*>(console_line_.data()), n);
  console_line_.erase(0, n);
  return n;
}

uint8_t Dos::critical_error(Device device, uint8_t error_code) {
  sys::Regs r = break_regs_;
  r.ah() = kCharacterDeviceWriteError;
  r.al() = 0;
  r.di = error_code;
  const sys::FarPtr header = device_header(device);
  r.bp = header.seg;
  r.si = header.off;
  machine_.int86(0x24, r);
  const uint8_t action = r.al();
  if (action == kCriticalAbort) terminate(0, kCriticalError);
  return action <= kCriticalFail ? action : kCriticalFail;
}

uint16_t Dos::write_device(OpenFile& file, sys::FarPtr from, uint16_t count, uint16_t& written) {
  if (file.device == Device::kCon && !file.raw) check_break();
  const std::vector<uint8_t> bytes = dos::read_bytes(machine_.memory(), from, count);
  written = 0;
  for (const uint8_t c : bytes) {
    switch (file.device) {
      case Device::kCon:
        if (file.raw) {
          console_.write_raw(c);
        } else {
          console_.write(c);
        }
        break;
      case Device::kPrn:
        for (uint8_t error = printer_.send(c); error != 0; error = printer_.send(c)) {
          const uint8_t action = critical_error(Device::kPrn, error);
          if (action == kCriticalIgnore) break;
          if (action != kCriticalRetry) return dos::kErrorFailOnInt24;
        }
        break;
      default:  // NUL and AUX swallow everything
        break;
    }
    ++written;
  }
  return dos::kSuccess;
}

}  // namespace pc
