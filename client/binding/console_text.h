// Messages of the client on the DOS console.
#pragma once

namespace client {

// The text, code page 437, through DOS function 09h. Texts of the client
// never hold the '$' that ends a DOS string; a text longer than the
// binding's console buffer is cut short.
void console_text(const char* text);

}  // namespace client
