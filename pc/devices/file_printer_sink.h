// A printer's output appended to a file. The file is opened when the first
// byte comes, so that a run that prints nothing leaves no file, and each byte
// is flushed at once, so that nothing is lost however the run ends. Its path
// may be asked for only then, so that a front end that numbers its files
// takes a number only for a printout that exists.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "pc/devices/printer_sink.h"

namespace pc {

class Log;

class FilePrinterSink final : public PrinterSink {
 public:
  // The file's path, asked for once, at the first byte; empty when there is
  // none to be had, *error saying why.
  using PathSource = std::function<std::string(std::string* error)>;

  FilePrinterSink(std::string path, Log& log)
      : FilePrinterSink([path = std::move(path)](std::string*) { return path; }, log) {}
  FilePrinterSink(PathSource path, Log& log) : source_(std::move(path)), log_(log) {}
  ~FilePrinterSink() override;
  FilePrinterSink(const FilePrinterSink&) = delete;
  FilePrinterSink& operator=(const FilePrinterSink&) = delete;

  void put(uint8_t byte) override;

 private:
  PathSource source_;
  std::string path_;
  Log& log_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace pc
