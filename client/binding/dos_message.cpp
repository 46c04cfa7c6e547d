/*
 * Hands DOS a text by way of the message buffer in BindingState.
 */
#include "client/binding/dos_message.h"

#include "api/dos_messages.h"
#include "client/binding/binding_state.h"

namespace client {

void dos_message(const char* text) {
  api::dos_write_string(text, binding().message, kMessageBufferBytes);
}

}  // namespace client
