#include "client/binding/dos_message.h"

#include "api/dos_messages.h"
#include "client/binding/binding_state.h"
#include "sys/program.h"

namespace client {

// DOS reads the text through a far pointer, so it is copied into the far
// data first.
void dos_message(const char* text) {
  char* buffer = binding().message;
  uint16_t n = 0;
  while (text[n] != '\0' && n + 1 < kMessageBufferBytes) {
    buffer[n] = text[n];
    ++n;
  }
  buffer[n] = api::kDosStringEnd;
  api::dos_write_string(sys::far_address_of(buffer));
}

}  // namespace client
