// The host's own messages in text mode, the banner and the usage text
// before the client starts and the reason it could not: DOS standard output
// in code page 437, the text screen clear and the key wait.
#pragma once

#include <cstdint>

namespace host::messages {

// Writes text to DOS standard output; "\n" becomes CR LF as a C run-time's
// text-mode output makes it.
void write(const char* text);
// Writes text and a line end (what puts does).
void line(const char* text);
// Clears the text screen and puts the cursor at the top left.
void clear_screen();
// Waits for one key from the console, without echo; the key is discarded.
void wait_key();

}  // namespace host::messages
