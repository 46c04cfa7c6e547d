#include "client/kelcall/kelcall.h"

#include "api/dos_files.h"
#include "api/environment.h"
#include "api/host_calls.h"
#include "client/kelcall/commands.h"
#include "client/kelcall/line_reader.h"
#include "client/kelcall/output.h"
#include "sys/program.h"

namespace kelcall {

namespace {

// The variable's value, or `fallback` when it is not set. A value too long
// to be a DOS name is kept as an empty name, which DOS refuses.
void file_name(const char* variable, const char* fallback, char* to) {
  switch (api::environment_value(variable, to, kNameBytes)) {
    case api::EnvironmentLookup::kFound:
      return;
    case api::EnvironmentLookup::kTooLong:
      to[0] = '\0';
      return;
    case api::EnvironmentLookup::kMissing:
      for (uint16_t i = 0; (to[i] = fallback[i]) != '\0'; ++i) {
      }
      return;
  }
}

void refuse(KelcallData& d, const Files& files, uint32_t line_number, const Refusal& r) {
  OutputLine line(d);
  line.text("error line ").decimal(line_number).text(": ").text(r.reason);
  if (r.token.length > 0) line.text(": ").text(r.token);
  line.write_to(files.output);
}

Status run_lines(KelcallData& d, const Files& files, uint16_t input) {
  LineReader reader;
  reader.handle = input;
  for (uint32_t number = 1;; ++number) {
    uint16_t length = 0;
    Refusal refusal;
    switch (read_line(d, reader, length)) {
      case LineRead::kEnd:
        return kDone;
      case LineRead::kUnreadable:
        refuse(d, files, number, {"the input file cannot be read", {}});
        return kInputNotRead;
      case LineRead::kTooLong:
        refuse(d, files, number, {"line longer than 255 characters", {}});
        return kLineRefused;
      case LineRead::kLine:
        break;
    }
    Tokens tokens;
    switch (split_line(d.line, length, tokens)) {
      case Split::kNotAscii:
        refusal = {"not printable ASCII", {}};
        break;
      case Split::kTooManyTokens:
        refusal = {"more than 64 tokens", {}};
        break;
      case Split::kOk:
        if (tokens.count > 0) refusal = run_line(d, files, tokens);
        break;
    }
    if (refusal.reason != nullptr) {
      refuse(d, files, number, refusal);
      return kLineRefused;
    }
  }
}

// The input is opened before graphics mode, and the output created after
// the text channel: the host draws the writes to the first file created or
// opened once its DOS hook is in, which must be the channel.
int kelcall_main() {
  KelcallData& d = data();
  file_name("KELCALL_FILE", "KELCALL.TXT", d.input_name);
  file_name("KELCALL_OUT", "KELCALL.OUT", d.output_name);
  const api::DosResult input =
      api::dos_open(sys::far_address_of(d.input_name), api::kOpenForReading);

  api::enter_graphics_with_text_channel();
  const api::DosResult channel = api::dos_create_null_device(d.channel_name);
  const api::DosResult output =
      channel.ok() ? api::dos_create(sys::far_address_of(d.output_name)) : api::DosResult{0, true};
  Status status = kDone;
  if (!channel.ok() || !output.ok()) {
    message(d, "kelcall: DOS cannot create the text channel on nul or the file KELCALL_OUT names");
    status = kNoOutputFiles;
  } else if (!input.ok()) {
    refuse(d, {channel.value(), output.value()}, 0, {"the input file cannot be read", {}});
    status = kInputNotRead;
  } else {
    status = run_lines(d, {channel.value(), output.value()}, input.value());
  }
  api::leave_graphics();
  if (input.ok()) api::dos_close(input.value());
  if (output.ok()) api::dos_close(output.value());
  if (channel.ok()) api::dos_close(channel.value());
  return status;
}

}  // namespace

KelcallData& data() {
  return sys::far_data<KelcallData>();
}

}  // namespace kelcall

SYS_DEFINE_PROGRAM(kelcall::kKelcall, "kelcall", &kelcall::kelcall_main, kelcall::KelcallData);
