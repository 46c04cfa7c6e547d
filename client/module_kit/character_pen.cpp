#include "client/module_kit/character_pen.h"

#include "api/host_services.h"
#include "client/binding/binding_state.h"
#include "client/binding/service_calls.h"

namespace client {

namespace {

constexpr uint16_t kSelectPenCharacter = 0;

}  // namespace

uint8_t set_pen_character(uint8_t code) {
  return uint8_t(exchange_state(kSelectPenCharacter, code));
}

// In cells the host counts columns from 1 and rows from 0.
void pen_character_at(uint8_t column, uint8_t row) {
  RegisterBlock& r = binding().registers;
  r.si = uint16_t(column + 1);
  r.cx = row;
  call_service(api::kServicePenCharacter);
}

void pen_character_line(uint8_t column, uint8_t row) {
  draw_line(int16_t(column + 1), row);
}

}  // namespace client
