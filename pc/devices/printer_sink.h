// Where a printer's bytes go: a file and printed sheets for a run
// (printout_sink.h), memory for tests.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // One byte the printer took from the port, in order.
  virtual void put(uint8_t byte) = 0;
  // The run is over: what the printer still holds comes out.
  virtual void finish() {}
};

class MemoryPrinterSink final : public PrinterSink {
 public:
  void put(uint8_t byte) override { bytes_.push_back(byte); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace pc
