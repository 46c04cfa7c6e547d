#include "client/mo5type/message.h"

#include "api/dos_files.h"
#include "client/mo5type/mo5type_data.h"
#include "sys/program.h"

namespace mo5type {

// DOS reads the text from the far data, so it is copied there first.
void message(const char* text) {
  char* buffer = data().message;
  uint16_t n = 0;
  while (text[n] != '\0' && n < kMessageBytes) {
    buffer[n] = text[n];
    ++n;
  }
  api::dos_write(api::kStandardError, sys::far_address_of(buffer), n);
}

}  // namespace mo5type
