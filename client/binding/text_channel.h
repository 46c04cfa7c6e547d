// The text channel: a file on the DOS null device. Once the host hooks DOS
// (service 10 with AL = 1), the first file created after that becomes the
// host's captured output handle, and every write to it is drawn as MO5
// text; without the host the writes vanish into the null device.
#pragma once

#include <cstdint>

namespace client {

// Creates "nul". Returns 0, kFileAlreadyOpen when the channel is open
// already (DOS is not asked then), or the error number of DOS's refusal.
uint16_t channel_open();
// Closes the channel; nothing when it is not open.
void channel_close();

// Each call is one DOS write of exactly these bytes (a text longer than the
// binding's buffer goes out in several). Nothing is written while the
// channel is closed.
void channel_write(const uint8_t* bytes, uint16_t count);
void channel_byte(uint8_t byte);

}  // namespace client
