#include "host/shell/client_launch.h"

#include "host/shell/dos_console.h"
#include "host/shell/host_state.h"
#include "host/shell/text.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace host {

namespace {

constexpr uint8_t kCarriageReturn = 0x0D;

void build_file_name(ExecData& exec, const char* software_name) {
  uint16_t n = 0;
  for (const char* p = software_name; *p != '\0'; ++p) exec.file_name[n++] = *p;
  for (const char* p = ".BAB"; *p != '\0'; ++p) exec.file_name[n++] = *p;
  exec.file_name[n] = '\0';
}

// The arguments as the user typed them, each after one blank, then CR, with
// the length in front.
void build_command_tail(ExecData& exec, const char* const* words, int count) {
  uint16_t n = 0;
  for (int i = 0; i < count; ++i) {
    // The host's own tail holds at most 126 characters, so this always fits.
    if (n + 1 + text::length(words[i]) > 126) break;
    exec.command_tail[1 + n++] = ' ';
    for (const char* p = words[i]; *p != '\0'; ++p) exec.command_tail[1 + n++] = uint8_t(*p);
  }
  exec.command_tail[0] = uint8_t(n);
  exec.command_tail[1 + n] = kCarriageReturn;
}

// INT 21h function 29h with AL = 1 (leading separators skipped): parses a
// file name at DS:SI into the FCB at ES:DI and returns where it stopped.
uint16_t parse_fcb(sys::FarPtr from, sys::FarPtr fcb) {
  sys::Regs r;
  r.ax = 0x2901;
  r.ds = from.seg;
  r.si = from.off;
  r.es = fcb.seg;
  r.di = fcb.off;
  sys::int86(0x21, r);
  return r.si;
}

}  // namespace

const char* launch_error_message(uint16_t e) {
  switch (e) {
    case 1:
    case 13:
      return "Argument non valable.";
    case 2:
    case 3:
    case 18:
      return "Chemin d'acc\x8As ou fichier non trouv\x82.";
    case 4:
      return "Trop de fichiers ouverts.";
    case 6:
      return "Mauvais num\x82ro de fichier.";
    case 7:
    case 8:
    case 9:
      return "Pas assez de m\x82moire.";
    case 10:
      return "Liste d'arguments trop longue.";
    case 11:
      return "Erreur dans le format d'exec.";
    default:
      return "Erreur non r\x82pertori\x82"
             "e au lancement.";
  }
}

uint16_t launch_client(const char* const* words, int count) {
  ExecData& exec = state().shell.exec;
  build_file_name(exec, state().shell.software_name);
  build_command_tail(exec, words, count);

  const sys::FarPtr tail = sys::far_address_of(exec.command_tail);
  const sys::FarPtr fcb1 = sys::far_address_of(exec.fcb1);
  const sys::FarPtr fcb2 = sys::far_address_of(exec.fcb2);
  const uint16_t after_first = parse_fcb(tail.plus(1), fcb1);
  parse_fcb(sys::FarPtr{after_first, tail.seg}, fcb2);

  // Environment segment 0: DOS gives the child a copy of the host's own.
  uint16_t* block = exec.parameter_block;
  block[0] = 0;
  block[1] = tail.off;
  block[2] = tail.seg;
  block[3] = fcb1.off;
  block[4] = fcb1.seg;
  block[5] = fcb2.off;
  block[6] = fcb2.seg;

  const sys::FarPtr name = sys::far_address_of(exec.file_name);
  const sys::FarPtr params = sys::far_address_of(exec.parameter_block);
  sys::Regs r;
  r.ax = 0x4B00;
  r.ds = name.seg;
  r.dx = name.off;
  r.es = params.seg;
  r.bx = params.off;
  sys::int86(0x21, r);
  if (!r.carry()) {
    r = sys::Regs{};
    r.ah() = 0x4D;  // the client's return code: fetched, and not used
    sys::int86(0x21, r);
    return 0;
  }
  const uint16_t error = r.ax;
  console::line(launch_error_message(error));
  console::line("Taper sur une touche pour poursuivre.");
  console::wait_key();
  return error;
}

}  // namespace host
