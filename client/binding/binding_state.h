// What the binding keeps between calls: the register block, the text
// channel's handle, and the buffers DOS reads through far pointers.
//
// It lives at the very start of the far data of every program that uses the
// binding (the catalogue, an activity module), so the binding finds it
// without knowing the rest of that program's data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/dos_files.h"
#include "api/host_services.h"
#include "client/binding/register_block.h"
#include "sys/program.h"

namespace client {

// Large enough for the longest text the catalogue writes at once; a longer
// one goes out in several writes, which the host reads as one stream.
constexpr uint16_t kChannelBufferBytes = 64;
// Large enough for any DOS message of the client.
constexpr uint16_t kMessageBufferBytes = 64;

struct BindingState {
  RegisterBlock registers;
  uint16_t channel;
  uint8_t channel_open;                         // 0x00 / 0xFF
  char device_name[api::kNullDeviceNameBytes];  // "nul", the DOS null device
  uint8_t out[kChannelBufferBytes];
  uint8_t message[kMessageBufferBytes];
  // key_repeats_off's INT 9 hook (key_repeats.cpp): the vector it replaced,
  // whether it is in (0x00 / 0xFF), the make code of the key held (0 none).
  sys::FarPtr keyboard_vector;
  uint8_t repeats_off;
  uint8_t held_key;
};

// A program's far data type must begin with the binding's state; it is
// zero-initialised when the program starts, as the register block must be.
template <class FarData>
constexpr bool starts_with_binding_state() {
  return offsetof(FarData, binding) == 0;
}

inline BindingState& binding() {
  return *static_cast<BindingState*>(sys::far_data_base());
}

// Service `service` with AL = `al` on the binding's register block, whose
// other words go as they are; the block, as the call returned it.
RegisterBlock& call_service(api::HostService service, uint8_t al = 0);

}  // namespace client
