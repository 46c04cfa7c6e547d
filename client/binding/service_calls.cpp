/*
 * Turns typed arguments into the registers each host service reads, calls it through call_service
 * and narrows the answer out of the same shared block. Arguments must be stored before the call,
 * since the whole block is loaded then. The presses and releases of the pen's tip take another
 * path: they ask the mouse interrupt directly, with registers of their own, and only once
 * pen_position has seen a pen.
 */
#include "client/binding/service_calls.h"

#include "api/host_services.h"
#include "api/interrupts.h"
#include "api/mo5_screen.h"
#include "api/mouse.h"
#include "client/binding/binding_state.h"
#include "sys/machine.h"

namespace client {

namespace {

// Service 22 selectors.
constexpr uint16_t kSelectGraphicsColour = 1;
constexpr uint16_t kSelectGraphicX = 6;
constexpr uint16_t kSelectGraphicY = 7;

RegisterBlock& point_registers(int16_t x, int16_t y) {
  RegisterBlock& r = binding().registers;
  r.si = uint16_t(x);
  r.cx = uint16_t(y);
  return r;
}

// Services 30 and 33 count columns and rows from 1.
void cell_registers(CellRect c) {
  // Column and width go in the high bytes: column 2, row 5 gives BX = 0306h, and width 10, height
  // 4 gives CX = 0A04h.
  RegisterBlock& r = binding().registers;
  r.bx = uint16_t((c.column + 1) << 8 | (c.row + 1));
  r.cx = uint16_t(c.width << 8 | c.height);
}

}  // namespace

int16_t exchange_state(uint16_t selector, int16_t value) {
  RegisterBlock& r = binding().registers;
  r.cx = selector;
  r.si = uint16_t(value);
  return int16_t(call_service(api::kServiceExchangeState).si);
}

void graphics_colour(int16_t colour) {
  exchange_state(kSelectGraphicsColour, colour);
}

int8_t point_colour(int16_t x, int16_t y) {
  point_registers(x, y);
  // AL is read as signed: FFh becomes -1, a pixel not set on background colour 0.
  return int8_t(call_service(api::kServicePointColour).ax);
}

void draw_point(int16_t x, int16_t y) {
  point_registers(x, y);
  call_service(api::kServiceDrawPoint);
}

void draw_line(int16_t x, int16_t y) {
  point_registers(x, y);
  call_service(api::kServiceDrawLine);
}

void move_to(int16_t x, int16_t y) {
  exchange_state(kSelectGraphicX, x);
  exchange_state(kSelectGraphicY, y);
}

void draw_circle(int16_t x, int16_t y, int16_t radius) {
  RegisterBlock& r = point_registers(x, y);
  r.bx = uint16_t(radius);
  call_service(api::kServiceDrawCircle);
}

void invert_cells(CellRect cells) {
  cell_registers(cells);
  call_service(api::kServiceInvertCells);
}

void clear_cells(CellRect cells) {
  cell_registers(cells);
  call_service(api::kServiceClearCells);
}

uint8_t recognise(uint8_t column, uint8_t row, uint8_t extended) {
  // Service 23 counts columns from 1 and rows from 0.
  point_registers(int16_t(column + 1), row);
  return uint8_t(call_service(api::kServiceRecognise, extended).ax);
}

uint16_t save_block(uint8_t* buffer, uint16_t size, CellRect cells) {
  const sys::FarPtr at = sys::far_address_of(buffer);
  RegisterBlock& r = binding().registers;
  r.ds = at.seg;
  r.si = at.off;
  // DI is the offset just past the buffer: offset 0100h and size 0200h give 0300h. The sum is cut
  // to 16 bits, so the buffer must not run over the end of its segment.
  r.di = uint16_t(at.off + size);
  cell_registers(cells);
  return call_service(api::kServiceSaveBlock).ax;
}

void draw_block(const uint8_t* block, uint8_t column, uint8_t row) {
  const sys::FarPtr at = sys::far_address_of(block);
  RegisterBlock& r = binding().registers;
  r.ds = at.seg;
  r.si = at.off;
  // The whole screen as the window: only the screen clips the block.
  cell_registers(CellRect{column, row, api::kMo5Columns, api::kMo5Rows});
  call_service(api::kServiceDrawBlock);
}

PenPosition pen_position() {
  const RegisterBlock& r = call_service(api::kServiceLightPenPosition);
  // Carry set means there is a pen; when it is clear, SI and CX are not taken for a position.
  if ((r.flags & sys::kCarryFlag) == 0) return PenPosition{false, -1, -1};
  return PenPosition{true, int16_t(r.si), int16_t(r.cx)};
}

uint8_t pen_buttons() {
  return uint8_t(call_service(api::kServiceLightPenButton).ax);
}

namespace {

// Mouse function 5 or 6 for the left button, the pen's tip.
PenPresses tip_events(uint16_t function) {
  // A pen position comes only from the host's mouse interface, which then
  // holds INT 33h; without one the vector may lead nowhere.
  if (!pen_position().on || sys::vector_of(api::kMouseInterrupt).is_null()) return PenPresses{};
  sys::Regs m;
  m.ax = function;
  // BX goes in as the button, 0 for the left one, and comes back as the count of events.
  m.bx = 0;
  sys::int86(api::kMouseInterrupt, m);
  // Only the column is halved: CX = 638 gives x = 319, while DX is already the pixel row.
  return PenPresses{m.bx, int16_t(m.cx / 2), int16_t(m.dx)};
}

}  // namespace

// Reads a flag kept in the binding's state and makes no host call, so it says nothing of whether
// the pen is on at the moment.
bool pen_in_use() {
  return binding().pen_taken != 0;
}

PenPresses pen_presses() {
  return tip_events(api::kMousePressInformation);
}

PenPresses pen_releases() {
  return tip_events(api::kMouseReleaseInformation);
}

void play_note(uint8_t code) {
  call_service(api::kServicePlayNote, code);
}

void beep() {
  call_service(api::kServiceBeep);
}

uint8_t hard_copy(bool double_size) {
  return uint8_t(call_service(api::kServiceHardCopy, double_size ? 1 : 0).ax);
}

}  // namespace client
