// The catalogue's answer to DOS's critical errors (INT 24h): no question to
// the user; the failed call is reported by the error's code instead.
#pragma once

#include <cstdint>

namespace client {

void install_critical_error_handler();

// Forgets an earlier critical error, before a DOS call whose failure is to
// be reported.
void clear_critical_error();
// Whether DOS has reported a critical error since, and its code.
bool critical_error_seen(uint8_t* code);

}  // namespace client
