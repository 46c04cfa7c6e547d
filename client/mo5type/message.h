// mo5type's messages, on the console.
#pragma once

namespace mo5type {

// The text on standard error, in one DOS write; a text longer than the far
// data's message buffer is cut short.
void message(const char* text);

}  // namespace mo5type
