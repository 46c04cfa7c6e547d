// A printer's output appended to a file. The file is opened when the first
// byte comes, so that a run that prints nothing leaves no file, and each byte
// is flushed at once, so that nothing is lost however the run ends.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

#include "pc/devices/printer_sink.h"

namespace pc {

class Log;

class FilePrinterSink final : public PrinterSink {
 public:
  FilePrinterSink(std::string path, Log& log) : path_(std::move(path)), log_(log) {}
  ~FilePrinterSink() override;
  FilePrinterSink(const FilePrinterSink&) = delete;
  FilePrinterSink& operator=(const FilePrinterSink&) = delete;

  void put(uint8_t byte) override;

 private:
  std::string path_;
  Log& log_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace pc
