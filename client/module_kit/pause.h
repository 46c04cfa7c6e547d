// A pause in an activity, while something stays shown (two cards, an
// answer): until a key, a press of the pen or the time ends it.
#pragma once

#include <cstdint>

#include "api/bios_time.h"
#include "api/mo5_keys.h"
#include "client/binding/host_binding.h"
#include "client/binding/service_calls.h"

namespace client {

// At most `ticks` timer ticks (18.2 a second); false when Escape ended it.
// The key that ends it is taken.
inline bool pause_a_while(uint32_t ticks) {
  const uint32_t start = api::bios_tick_count();
  while (api::ticks_between(start, api::bios_tick_count()) < ticks) {
    const KeyText k = key_get();
    if (k.length != 0) return k.codes[0] != api::kMo5KeyStop;
    if (pen_presses().count != 0) return true;
  }
  return true;
}

}  // namespace client
