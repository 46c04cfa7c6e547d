/*
 * Keeps one DOS handle and its open flag in the binding's state. Writes pass through the state's
 * own buffer, whose far address DOS is given, so the caller's bytes need not be in far data.
 */
#include "client/binding/text_channel.h"

#include "api/dos_files.h"
#include "client/binding/binding_state.h"
#include "client/binding/error_numbers.h"

namespace client {

uint16_t channel_open() {
  BindingState& b = binding();
  if (b.channel_open != 0x00) return kFileAlreadyOpen;
  const api::DosResult created = api::dos_create_null_device(b.device_name);
  if (!created.ok()) return error_number_of_dos_error(created.error());
  b.channel = created.value();
  // Set only once the create has succeeded, so a refused open leaves the channel closed and can be
  // tried again.
  b.channel_open = 0xFF;
  return 0;
}

void channel_close() {
  BindingState& b = binding();
  if (b.channel_open == 0x00) return;
  api::dos_close(b.channel);
  b.channel_open = 0x00;
}

void channel_write(const uint8_t* bytes, uint16_t count) {
  BindingState& b = binding();
  if (b.channel_open == 0x00) return;
  const sys::FarPtr out = sys::far_address_of(b.out);
  while (count > 0) {
    // A count one above the buffer's size goes out as a full write, then one of a single byte.
    const uint16_t n = count < kChannelBufferBytes ? count : kChannelBufferBytes;
    for (uint16_t i = 0; i < n; ++i) b.out[i] = bytes[i];
    api::dos_write(b.channel, out, n);
    bytes += n;
    count = uint16_t(count - n);
  }
}

void channel_byte(uint8_t byte) {
  channel_write(&byte, 1);
}

}  // namespace client
