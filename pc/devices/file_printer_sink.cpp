/*
 * Asks for the path and opens the file on the first byte, then appends. The first failure to get
 * the path, open or write is logged and sets failed_, so later bytes are dropped and the log gets
 * at most one message.
 */
#include "pc/devices/file_printer_sink.h"

#include <cerrno>
#include <cstring>

#include "pc/core/log.h"

namespace pc {

FilePrinterSink::~FilePrinterSink() {
  if (file_ != nullptr) std::fclose(file_);
}

void FilePrinterSink::put(uint8_t byte) {
  if (failed_) return;
  if (file_ == nullptr) {
    std::string why;
    path_ = source_(&why);
    if (path_.empty()) {
      failed_ = true;
      log_.write_lost_output("printer: " + why + "; its output is lost");
      return;
    }
    file_ = std::fopen(path_.c_str(), "ab");
    if (file_ == nullptr) {
      // The paper goes nowhere; the printer itself carries on as if printing.
      failed_ = true;
      log_.write_lost_output("printer: cannot open " + path_ + ": " + std::strerror(errno) +
                             "; its output is lost");
      return;
    }
  }
  // fputc may only fill the buffer, so a full disk can show up at the flush.
  if (std::fputc(byte, file_) == EOF || std::fflush(file_) != 0) {
    failed_ = true;
    log_.write_lost_output("printer: cannot write to " + path_ + ": " + std::strerror(errno) +
                           "; its output is lost");
  }
}

}  // namespace pc
