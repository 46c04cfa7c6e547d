// What a printer of a run leaves: its byte stream appended to a file, and the
// sheets it prints (dot_matrix_printer.h) handed out as they leave it.
#pragma once

#include <cstdint>
#include <string>

#include "pc/devices/dot_matrix_printer.h"
#include "pc/devices/file_printer_sink.h"
#include "pc/devices/printer_sink.h"

namespace pc {

class PrintoutSink final : public PrinterSink {
 public:
  PrintoutSink(std::string path, Log& log, PrintHead head, DotMatrixPrinter::PageOut page_out)
      : file_(std::move(path), log), printer_(head, std::move(page_out)) {}
  PrintoutSink(FilePrinterSink::PathSource path, Log& log, PrintHead head,
               DotMatrixPrinter::PageOut page_out)
      : file_(std::move(path), log), printer_(head, std::move(page_out)) {}

  void put(uint8_t byte) override {
    file_.put(byte);
    printer_.put(byte);
  }
  void finish() override { printer_.finish(); }

 private:
  FilePrinterSink file_;
  DotMatrixPrinter printer_;
};

}  // namespace pc
