// The client's messages through DOS, for the PC's text screen: what the
// catalogue says when the emulated screen cannot show it.
#pragma once

namespace client {

// The text, code page 437, through DOS function 09h. Texts of the client
// never hold the '$' that ends a DOS string; a text longer than the
// binding's message buffer is cut short.
void dos_message(const char* text);

}  // namespace client
