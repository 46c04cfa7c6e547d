/*
 * Builds a DOS EXEC request in the host's shared state, runs the client and turns a refusal into a
 * French message. The file name and command tail are written first, because the two FCBs are
 * parsed out of the finished tail and the parameter block then points at all three. Control comes
 * back here only once EXEC has returned, and zero means that the client was started, whatever its
 * own return code.
 */
#include "host/shell/client_launch.h"

#include "api/dos_errors.h"
#include "api/dos_process.h"
#include "api/fcb.h"
#include "api/psp.h"
#include "host/base/host_state.h"
#include "host/base/text.h"
#include "host/shell/messages.h"
#include "sys/program.h"

namespace host {

namespace {

// Appends the extension to the bare name, so "kel" becomes "kel.BAB"; with a name of at most 8
// characters the result takes 13 bytes, zero included.
void build_file_name(ExecData& exec, const char* software_name) {
  uint16_t n = 0;
  for (const char* p = software_name; *p != '\0'; ++p) exec.file_name[n++] = *p;
  for (const char* p = ".BAB"; *p != '\0'; ++p) exec.file_name[n++] = *p;
  exec.file_name[n] = '\0';
}

// The arguments as the user typed them, each after one blank, then CR, with
// the length in front.
void build_command_tail(ExecData& exec, const char* const* words, int count) {
  // Counts the characters without the length byte, hence the 1 + n indexes: the words "a" and "bc"
  // give " a bc", length 5 at index 0 and CR at index 6.
  uint16_t n = 0;
  for (int i = 0; i < count; ++i) {
    // The host's own tail holds at most 126 characters, so this always fits.
    if (n + 1 + text::length(words[i]) > api::kCommandTailMaxLength) break;
    exec.command_tail[1 + n++] = ' ';
    for (const char* p = words[i]; *p != '\0'; ++p) exec.command_tail[1 + n++] = uint8_t(*p);
  }
  exec.command_tail[0] = uint8_t(n);
  exec.command_tail[1 + n] = api::kCommandTailEnd;
}

}  // namespace

const char* launch_error_message(uint16_t e) {
  switch (e) {
    case api::kErrorInvalidFunction:
    case api::kErrorInvalidData:
      return "Argument non valable.";
    case api::kErrorFileNotFound:
    case api::kErrorPathNotFound:
    case api::kErrorNoMoreFiles:
      return "Chemin d'acc\x8As ou fichier non trouv\x82.";
    case api::kErrorTooManyOpenFiles:
      return "Trop de fichiers ouverts.";
    case api::kErrorInvalidHandle:
      return "Mauvais num\x82ro de fichier.";
    case api::kErrorMemoryBlocksDestroyed:
    case api::kErrorNotEnoughMemory:
    case api::kErrorInvalidBlockAddress:
      return "Pas assez de m\x82moire.";
    case api::kErrorBadEnvironment:
      return "Liste d'arguments trop longue.";
    case api::kErrorBadFormat:
      return "Erreur dans le format d'exec.";
    default:
      // The literal is split because "e" is a hexadecimal digit and would otherwise be read as
      // part of the \x82 escape.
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
  // Parsing starts past the length byte; the offset it returns is where the second name is looked
  // for, in the same segment.
  const uint16_t after_first =
      api::dos_parse_file_name(tail.plus(1), fcb1, api::kParseSkipSeparators);
  api::dos_parse_file_name(sys::FarPtr{after_first, tail.seg}, fcb2, api::kParseSkipSeparators);

  exec.parameter_block.environment = api::kParentEnvironment;
  exec.parameter_block.command_tail = tail;
  exec.parameter_block.fcb1 = fcb1;
  exec.parameter_block.fcb2 = fcb2;

  const api::DosResult ran = api::dos_exec(sys::far_address_of(exec.file_name),
                                           sys::far_address_of(&exec.parameter_block));
  if (ran.ok()) {
    // The client's return code: fetched, and not used.
    api::dos_return_code();
    return 0;
  }
  const uint16_t error = ran.error();
  messages::line(launch_error_message(error));
  messages::line("Taper sur une touche pour poursuivre.");
  messages::wait_key();
  return error;
}

}  // namespace host
