#include "client/catalogue/error_report.h"

#include "api/dos_process.h"
#include "client/binding/dos_message.h"
#include "client/binding/error_numbers.h"
#include "client/binding/host_binding.h"
#include "client/binding/number_text.h"

namespace client {

namespace {

// A DOS message built from pieces of text and numbers.
class MessageLine {
 public:
  MessageLine& text(const char* s) {
    while (*s != '\0' && n_ + 1u < kLineBytes) line_[n_++] = *s++;
    line_[n_] = '\0';
    return *this;
  }
  MessageLine& number(int16_t value) {
    char digits[kNumberTextBytes + 1];
    digits[format_number(value, digits)] = '\0';
    return text(digits);
  }
  void show() const { dos_message(line_); }

 private:
  static constexpr uint16_t kLineBytes = 48;
  char line_[kLineBytes] = {};
  uint16_t n_ = 0;
};

}  // namespace

void error_report(uint16_t number, int16_t line, uint16_t address) {
  const uint16_t failed = host_open();
  if (failed != 0) console_failure(failed, kCreateFileCall);
  if (number == kBreak) {
    print_text("Break in ");
    print_number(line);
  } else {
    print_text("Erreur ");
    print_number(int16_t(number));
    print_text("  ligne ");
    print_number(line);
    print_text("  adresse ");
    print_number(int16_t(address));
  }
  print_newline();
  keys_wait(1);
  host_close();
  api::dos_terminate(kCatalogueFailed);
}

void console_failure(uint16_t number, uint16_t address) {
  // The failure came from opening the host: graphics mode is on, and the
  // message would not show on the text screen.
  host_close();
  MessageLine()
      .text(
          "\r"
          "Erreur")
      .number(int16_t(number))
      .text(" au cpt-pgm :")
      .number(int16_t(address))
      .show();
  api::dos_terminate(kCatalogueFailed);
}

void report_module_too_big() {
  MessageLine()
      .text(
          "\r"
          "Erreur")
      .number(int16_t(kModuleTooBig))
      .show();
  api::dos_terminate(kCatalogueFailed);
}

void report_client_too_big() {
  // Code page 437: 0x88 is ê, 0x82 é.
  dos_message("Programme trop gros pour \x88tre charg\x82 en m\x82moire\r\n");
  api::dos_terminate(kCatalogueFailed);
}

}  // namespace client
