#include "client/mo5type/mo5type.h"

#include "api/dos_files.h"
#include "api/dos_messages.h"
#include "api/environment.h"
#include "api/host_calls.h"
#include "client/mo5type/mo5type_data.h"
#include "sys/program.h"

namespace mo5type {

namespace {

// Each write stays below 32 KiB: the host takes a write's count as signed.
constexpr uint16_t kWriteChunk = 0x4000;

struct Text {
  Status status;
  uint16_t length;
};

// The whole file into the far data. A last read of one byte past the
// capacity tells a file that fills the buffer from one that is longer.
Text read_text(Mo5TypeData& d) {
  const api::DosResult opened =
      api::dos_open(sys::far_address_of(d.file_name), api::kOpenForReading);
  if (!opened.ok()) return {kFileNotRead, 0};
  const uint16_t handle = opened.value();
  uint16_t length = 0;
  Status status = kShown;
  for (;;) {
    const api::DosResult got = api::dos_read(handle, sys::far_address_of(d.text + length),
                                             uint16_t(kTextCapacity - length));
    if (!got.ok()) {
      status = kFileNotRead;
      break;
    }
    length = uint16_t(length + got.value());
    if (got.value() == 0 || length == kTextCapacity) break;
  }
  if (status == kShown && length == kTextCapacity) {
    const api::DosResult more = api::dos_read(handle, sys::far_address_of(&d.spare), 1);
    if (!more.ok()) status = kFileNotRead;
    if (more.ok() && more.value() != 0) status = kFileTooLong;
  }
  api::dos_close(handle);
  return {status, length};
}

// A message of mo5type's, on standard error.
void message(const char* text) {
  api::dos_write_text(api::kStandardError, text, data().message, kMessageBytes,
                      api::LineEnds::kAsWritten);
}

void write_text(uint16_t channel, const uint8_t* text, uint16_t length) {
  while (length > 0) {
    const uint16_t n = length < kWriteChunk ? length : kWriteChunk;
    api::dos_write(channel, sys::far_address_of(text), n);
    text += n;
    length = uint16_t(length - n);
  }
}

// The file is read before graphics mode, and so before the DOS hook is in:
// the first file created afterwards, the text channel on the null device, is
// the one whose writes the host draws.
int mo5type_main() {
  Mo5TypeData& d = data();
  if (api::environment_value("MO5TYPE_FILE", d.file_name, kFileNameBytes) !=
      api::EnvironmentLookup::kFound) {
    message("mo5type: set MO5TYPE_FILE to the name of a file of MO5 text on the drive\r\n");
    return kNoFileNamed;
  }
  const Text text = read_text(d);
  if (text.status == kFileNotRead) {
    message("mo5type: the file that MO5TYPE_FILE names cannot be read\r\n");
    return kFileNotRead;
  }
  if (text.status == kFileTooLong) {
    message("mo5type: the file that MO5TYPE_FILE names is longer than 49152 bytes\r\n");
    return kFileTooLong;
  }

  api::enter_graphics_with_text_channel();
  const api::DosResult channel = api::dos_create_null_device(d.channel_name);
  if (!channel.ok()) {
    api::leave_graphics();
    message("mo5type: DOS cannot create the text channel on nul\r\n");
    return kNoTextChannel;
  }
  write_text(channel.value(), d.text, text.length);
  api::wait_for_key();
  api::leave_graphics();
  api::dos_close(channel.value());
  return kShown;
}

}  // namespace

Mo5TypeData& data() {
  return sys::far_data<Mo5TypeData>();
}

}  // namespace mo5type

SYS_DEFINE_PROGRAM(mo5type::kMo5Type, "mo5type", &mo5type::mo5type_main, mo5type::Mo5TypeData);
