/*
 * Looks a variable up by walking the environment strings in place, starting from the segment word
 * in the PSP.
 */
#include "api/environment.h"

#include "api/psp.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace api {

namespace {

uint8_t environment_byte(uint16_t segment, uint16_t at) {
  return sys::peek8(sys::far_ptr(segment, at));
}

// Where the value starts when the string at `at` is NAME=..., else 0.
uint16_t value_start(uint16_t segment, uint16_t at, const char* name) {
  for (; *name != '\0'; ++name, ++at) {
    if (environment_byte(segment, at) != uint8_t(*name)) return 0;
  }
  return environment_byte(segment, at) == '=' ? uint16_t(at + 1) : 0;
}

}  // namespace

EnvironmentLookup environment_value(const char* name, char* to, uint16_t capacity) {
  const uint16_t segment = sys::peek16(sys::far_ptr(sys::psp_segment(), kPspEnvironment));
  if (segment == 0) return EnvironmentLookup::kMissing;
  uint16_t at = 0;
  // An empty string ends the list; the bound stops the scan if none turns up.
  while (at < kEnvironmentMaxBytes && environment_byte(segment, at) != 0) {
    uint16_t value = value_start(segment, at, name);
    if (value != 0) {
      for (uint16_t n = 0; n < capacity; ++n, ++value) {
        to[n] = char(environment_byte(segment, value));
        if (to[n] == '\0') return EnvironmentLookup::kFound;
      }
      // The capacity includes the zero, so "ABCD" needs 5 bytes; here `to` is left without a
      // terminator.
      return EnvironmentLookup::kTooLong;
    }
    while (at < kEnvironmentMaxBytes && environment_byte(segment, at) != 0) ++at;
    ++at;
  }
  return EnvironmentLookup::kMissing;
}

}  // namespace api
