// Keys, read through the host's translation into MO5 key codes.
#include "api/dos_process.h"
#include "api/host_services.h"
#include "api/mo5_keys.h"
#include "client/binding/binding_state.h"
#include "client/binding/host_binding.h"

namespace client {

namespace {

// What the program ends with when Ctrl+C stops it.
constexpr uint8_t kBreakReturnCode = 1;

}  // namespace

uint8_t key_poll() {
  return uint8_t(call_service(api::kServiceKeyWaiting).ax);
}

KeyText key_get() {
  KeyText k{};
  if (key_poll() == 0) return k;
  const uint8_t code = uint8_t(call_service(api::kServiceReadKey).ax);
  if (code == api::kMo5KeyControlC) {
    host_close();
    api::dos_terminate(kBreakReturnCode);
  }
  // A key whose translation is 0 (a refused accented letter, a key with no
  // MO5 code) gives nothing.
  if (code != 0) {
    k.codes[0] = code;
    k.length = 1;
  }
  return k;
}

KeyText keys_wait(uint8_t n) {
  if (n > kMaxKeys) n = kMaxKeys;
  KeyText all{};
  while (all.length < n) {
    const KeyText one = key_get();
    if (one.length != 0) all.codes[all.length++] = one.codes[0];
  }
  return all;
}

}  // namespace client
