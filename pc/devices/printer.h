// A parallel printer port (LPT1 at 378h, LPT2 at 278h, LPT3 at 3BCh) and the
// dot-matrix printer attached to it, if any.
//
// Ports: base + 0 data latch (reads back what was written), base + 1 status
// (read only), base + 2 control (bits 0-4 read back, 5-7 read as 1). The
// printer takes the data byte when STROBE (control bit 0) goes on, if it is
// on line, has paper and is not busy; it is then busy until the status port
// has been read once. The status port's lines, with what the BIOS makes of
// them in INT 17h's AH (it inverts ACK and ERROR and keeps bits 7-3):
//
//   bit 7  not busy   (the port inverts the BUSY line)
//   bit 6  ACK        (INT 17h: 40h acknowledge; never pulsed here)
//   bit 5  paper end  (INT 17h: 20h out of paper)
//   bit 4  select     (INT 17h: 10h selected)
//   bit 3  ERROR      (INT 17h: 08h I/O error)
//
// The states, as INT 17h reports them (its own bit 01h is the BIOS's time-out):
//
//   no printer      30h: the lines float high, which reads busy, paper end
//                   and selected; a send times out: 31h, nothing printed.
//   idle            90h: not busy, selected.
//   printing        10h: busy, selected, for one status read after a byte;
//                   busy, the printer shows nothing else (whatever its other
//                   state, the read gives 10h).
//   off line        88h: not busy, not selected, I/O error; a send is
//                   refused without a time-out (the BIOS sees "not busy" and
//                   strobes; the printer ignores it): 88h, nothing printed.
//                   The I/O error bit is what a program testing AH & 29h for
//                   a failure sees.
//   out of paper    B8h: not busy, paper end, selected, I/O error, once the
//                   last byte that had paper is done (its send still gives
//                   10h); later sends are refused alike: B8h, nothing printed.
//   busy for N      10h for the next N reads of the status port, then the
//                   state it would have; the BIOS's send waits on the busy
//                   line (printer_bios.h) and times out with 11h when the
//                   printer is still busy at the end of its wait.
//
// A fault set with set_fault (printer_fault.h) takes over once its number of
// bytes is printed, and the printer takes no more bytes: paper out without
// an error line (B0h), busy for ever (10h), an I/O error (98h); off line is
// the state above from the start.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "pc/core/io_bus.h"
#include "pc/devices/printer_fault.h"
#include "pc/devices/printer_sink.h"

namespace pc {

class Machine;

// The base ports of LPT1..LPT3, as the BIOS lists them at 0040:0008.
inline constexpr std::array<uint16_t, 3> kLptBases = {0x378, 0x278, 0x3BC};

class Printer : public PortDevice {
 public:
  // Status port bits.
  static constexpr uint8_t kNotBusy = 0x80;
  static constexpr uint8_t kNotAcknowledge = 0x40;
  static constexpr uint8_t kPaperEnd = 0x20;
  static constexpr uint8_t kSelected = 0x10;
  static constexpr uint8_t kNotError = 0x08;
  static constexpr uint8_t kUnusedStatus = 0x07;  // not wired; read as 1
  // Control port bits.
  static constexpr uint8_t kStrobe = 0x01;
  static constexpr uint8_t kAutoFeed = 0x02;
  static constexpr uint8_t kNotInitialise = 0x04;
  static constexpr uint8_t kSelectIn = 0x08;
  static constexpr uint8_t kIrqEnable = 0x10;

  // Without a sink the port has no printer on it.
  Printer(Machine& machine, uint16_t base, std::unique_ptr<PrinterSink> sink);
  // Decodes base .. base + 2.
  void install();

  uint16_t base() const { return base_; }
  bool attached() const { return sink_ != nullptr; }
  // Puts a printer with this paper on the port, or takes it away (null).
  void attach(std::unique_ptr<PrinterSink> sink) { sink_ = std::move(sink); }
  PrinterSink* sink() { return sink_.get(); }
  uint32_t bytes_printed() const { return printed_; }
  // The run is over: the sheet in the printer comes out.
  void finish() {
    if (sink_) sink_->finish();
  }

  // Faults, for tests.
  void set_off_line(bool off_line) { off_line_ = off_line; }
  // Counting from now, the n-th byte sent (n >= 1) and every later one find
  // no paper: the paper end shows once n - 1 more bytes are printed, so n = 1
  // means out of paper at once.
  void run_out_of_paper_at(uint32_t n);
  void load_paper() { paper_left_.reset(); }
  // The next n reads of the status port show the printer busy.
  void stay_busy_for(uint32_t status_reads) { busy_reads_ = status_reads; }
  void set_fault(const PrinterFault& fault) { fault_ = fault; }

  uint8_t port_read(uint16_t port) override;
  void port_write(uint16_t port, uint8_t value) override;

 private:
  enum Register : uint16_t { kData = 0, kStatus = 1, kControl = 2 };

  uint8_t read_status();
  void write_control(uint8_t value);
  bool paper_out() const { return paper_left_ && *paper_left_ == 0; }
  bool off_line() const { return off_line_ || fault_.kind == PrinterFault::kOffLine; }
  // The fault that shows now, kNone before its bytes are printed.
  PrinterFault::Kind fault_showing() const;

  Machine& machine_;
  uint16_t base_;
  std::unique_ptr<PrinterSink> sink_;
  uint8_t data_ = 0;
  uint8_t control_ = kNotInitialise | kSelectIn;
  uint32_t printed_ = 0;

  bool off_line_ = false;
  std::optional<uint32_t> paper_left_;  // bytes that still have paper; none: endless
  uint32_t busy_reads_ = 0;
  PrinterFault fault_;
};

}  // namespace pc
