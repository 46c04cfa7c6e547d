/*
 * Turns a program's port writes into bytes for a PrinterSink, and the printer's paper, busy and
 * fault state into the status port's lines. A byte travels in two steps: a write to the data port
 * only latches it, and a control write that switches STROBE on hands the latched byte to the sink,
 * so data must come first. Taking a byte makes the printer busy, and the next status read clears
 * that again. Bytes strobed while the printer cannot take them are dropped, not queued.
 */
#include "pc/devices/printer.h"

#include <string>
#include <utility>

#include "pc/core/hex_text.h"
#include "pc/machine.h"

namespace pc {

namespace {
// Control bits 5-7 are not latched on the original adapter and read as 1.
constexpr uint8_t kUnlatchedControl = 0xE0;
constexpr uint8_t kLatchedControl = 0x1F;
}  // namespace

Printer::Printer(Machine& machine, uint16_t base, std::unique_ptr<PrinterSink> sink)
    : machine_(machine), base_(base), sink_(std::move(sink)) {}

void Printer::install() {
  machine_.io().attach(base_, uint16_t(base_ + kControl), this);
}

// Zero is treated like 1, so the subtraction cannot wrap. With n = 3 two more bytes print and the
// third finds no paper.
void Printer::run_out_of_paper_at(uint32_t n) {
  paper_left_ = n == 0 ? 0 : n - 1;
}

uint8_t Printer::port_read(uint16_t port) {
  switch (port - base_) {
    case kData:
      return data_;
    case kStatus:
      return read_status();
    case kControl:
      return uint8_t(control_ | kUnlatchedControl);
    default:
      return 0xFF;
  }
}

void Printer::port_write(uint16_t port, uint8_t value) {
  switch (port - base_) {
    case kData:
      data_ = value;
      break;
    case kControl:
      write_control(value);
      break;
    default:
      break;  // the status port takes no writes
  }
}

// Reading has a side effect: each call while busy uses up one of busy_reads_. The order of the
// tests is the priority of the states: no printer, busy, a fault, then paper and select.
uint8_t Printer::read_status() {
  if (!attached()) {
    // Nothing drives the lines and they float high; BUSY high reads as busy.
    return uint8_t(kNotAcknowledge | kPaperEnd | kSelected | kNotError | kUnusedStatus);
  }
  constexpr uint8_t kBusySelected = kNotAcknowledge | kSelected | kNotError | kUnusedStatus;
  if (busy_reads_ > 0) {
    // Busy with a byte, the printer reports nothing else: the paper end of
    // its last sheet shows once that byte is done.
    --busy_reads_;
    return kBusySelected;
  }
  switch (fault_showing()) {
    case PrinterFault::kBusy:
      return kBusySelected;
    case PrinterFault::kPaperOut:
      return uint8_t(kNotBusy | kNotAcknowledge | kPaperEnd | kSelected | kNotError |
                     kUnusedStatus);
    case PrinterFault::kError:
      return uint8_t(kNotBusy | kNotAcknowledge | kSelected | kUnusedStatus);
    case PrinterFault::kNone:
    case PrinterFault::kOffLine:
      break;
  }
  // Idle gives DFh, out of paper F7h and off line C7h; the ERROR line is active low, so its bit is
  // set only when nothing is wrong.
  uint8_t status = kNotBusy | kNotAcknowledge | kUnusedStatus;
  if (paper_out()) status |= kPaperEnd;
  if (!off_line()) status |= kSelected;
  if (!off_line() && !paper_out()) status |= kNotError;
  return status;
}

// Off line is left to off_line(), which holds from the start whatever the count. printed_ counts
// from the printer's construction, not from set_fault, so a limit already passed shows at once.
PrinterFault::Kind Printer::fault_showing() const {
  if (fault_.kind == PrinterFault::kOffLine || printed_ < fault_.after_bytes) {
    return PrinterFault::kNone;
  }
  return fault_.kind;
}

void Printer::write_control(uint8_t value) {
  // Compared before control_ is overwritten: only the change from off to on sends a byte, so a
  // program must drop STROBE between two bytes.
  const bool strobe_on = (value & kStrobe) && !(control_ & kStrobe);
  control_ = uint8_t(value & kLatchedControl);
  if (control_ & kIrqEnable) {
    const std::string port = port_text(base_);
    machine_.log().write_once("printer IRQ " + port,
                              "printer at " + port + ": its acknowledge interrupt is not modelled");
  }
  if (!strobe_on || !attached() || off_line() || paper_out() || busy_reads_ > 0 ||
      fault_showing() != PrinterFault::kNone) {
    return;
  }
  sink_->put(data_);
  ++printed_;
  // paper_out() was false above, so a count that is present is at least 1 here and cannot wrap.
  if (paper_left_) --*paper_left_;
  busy_reads_ = 1;
}

}  // namespace pc
