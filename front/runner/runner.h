// The runner: boots a machine on the settings of the environment, shows it
// through the front end they choose (front_end_choice.h), installs DOS, and
// runs a first program with the process's arguments as its command tail and
// the process's environment as its DOS environment.
//
// Settings (environment variables, and the configuration file's [machine]
// section where the environment has none: config_file.h):
//   KEL_EM_ADAPTER   vga (default), ega, cga, hercules
//   KEL_EM_MOUSE     on (default), off
//   KEL_EM_DRIVE     the directory mapped as the current drive (default: the
//                    current directory)
//   KEL_EM_DISPLAY   window (default when $DISPLAY is set and a window opens
//                    there) or headless
//   KEL_EM_SCRIPT    an input script
//   KEL_EM_OUTPUT    the folder of the files a user keeps (output_folder.h):
//                    screenshots, recordings, and LPT1's printout by default
//   KEL_EM_LPT1..3   the file a printer on that port prints into (LPT1 defaults
//                    to a file of its own in the output folder,
//                    kel_em-lpt1-0001.prn, kel_em-lpt1-0002.prn, ..., taken at
//                    its first byte; LPT2 and LPT3 have no printer unless set)
//   KEL_EM_LPT1..3_FAULT  how that printer fails on purpose (printer_settings.h);
//                    refused for a port without a printer
//   KEL_EM_LPT1..3_PINS   its head: 9 (default) or 24
// A printer's sheets go beside its file F.prn as F-001.png, F-002.png, ...
// (page_files.h), the sheet in progress when the run ends included; a
// printer that prints into a device (/dev/null) leaves no sheets, and one
// whose file is a directory is refused.
//   KEL_EM_SOUND_LOG a file for the sound: lines of time in milliseconds and
//                    frequency in hertz (0 for silence)
//   KEL_EM_CLOCK     virtual (default when headless) or real (default in
//                    the window)
//   KEL_EM_TIMEOUT   seconds of wall time: a run that goes that long without a
//                    program waiting for input is ended (status 6); a program
//                    on the processor is ended there by a machine fault that
//                    names the instruction it was at (status 255)
//   KEL_EM_VIDEO_DUMP a directory: the display's memory and palette go into
//                    VM000.BIN, VM001.BIN, ... there before every key read
//   KEL_EM_HOST      a DOS program file (the DOS build of kel_em, KEL_EM.EXE)
//                    run on the machine's processor as the first program,
//                    in place of the host built into kel_em
//   KEL_EM_NATIVE_PROGRAMS  off, or on: native programs (ELF files) on the
//                    drive run too, as sandboxed child processes, for
//                    development; the drive's programs are otherwise DOS
//                    programs (.COM files and MZ executables), which run on
//                    the machine's processor
//   KEL_EM_RETURN_TO_CATALOGUE  on (default in the window) or off (default
//                    headless): when an activity the catalogue started has
//                    ended, the host starts again with the catalogue, on the
//                    same machine; a script's "set return_to_catalogue" line
//                    wins over it (script.h)
//
// Exit status: the first program's return code; 1 for a command line longer
// than DOS takes; 2 for a bad setting, a bad script, or a first program that
// cannot start; 3 when the script's input ran out while a program waited
// for more.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "front/front_end/front_end_choice.h"
#include "front/front_end/window_settings.h"
#include "front/runner/machine_settings.h"
#include "front/runner/output_folder.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "sys/program.h"

namespace front {

struct RunnerSettings {
  pc::MachineConfig machine;
  DisplayChoice display = DisplayChoice::kHeadless;
  bool clock_set = false;  // KEL_EM_CLOCK was given
  std::filesystem::path drive;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> sound_log;
  std::optional<std::filesystem::path> video_dump;
  // KEL_EM_TIMEOUT: how long the run may go without a program waiting for
  // input.
  std::optional<std::chrono::seconds> timeout;
  // The configuration file's [window] section.
  WindowSettings window;
  // KEL_EM_NATIVE_PROGRAMS: native programs of the drive run as child
  // processes.
  bool native_programs = false;
  // KEL_EM_HOST: the first program is this DOS program file.
  std::optional<std::filesystem::path> host;
  // KEL_EM_OUTPUT, or the default folder.
  OutputFolder output;
  // KEL_EM_LPT1 names no file: LPT1 prints into the next free file of the
  // output folder's series kDefaultPrintout (printer_files[0] only
  // describes it).
  bool lpt1_numbered = false;
  // KEL_EM_RETURN_TO_CATALOGUE; when not given, the front end's default.
  std::optional<bool> return_to_catalogue;
};

// LPT1's printout where KEL_EM_LPT1 names no file.
extern const NumberedName kDefaultPrintout;

std::optional<RunnerSettings> read_runner_settings(
    const Getenv& getenv, std::string* error, const std::filesystem::path& installed_disk = {});

// What kel_em says on standard error when EXEC fails: which file was looked
// for where, and how to choose the drive.
std::string exec_failure_text(const pc::Dos::ExecFailure& failure,
                              const std::filesystem::path& drive);

struct FirstProgram {
  const sys::ProgramInfo* program;
  std::string dos_name;  // e.g. "KEL_EM.EXE": its DOS path is C:\ and this
  // The disk installed beside the program (drive_choice.h), the drive when
  // neither KEL_EM_DRIVE nor the current directory gives one; none in tests.
  std::filesystem::path installed_disk = {};
};

// Further programs linked into this process that EXEC may start, each under
// a file name of the drive directory (tests put their programs here).
struct BuiltinProgram {
  std::string file_name;
  const sys::ProgramInfo* program = nullptr;
  std::function<int()> body;  // when program is null: code run as a program without far data
};

// Lets a test look at the machine and its programs before the first program
// starts and after it has ended (the last time, where the catalogue came
// back), and hear what the front end is told.
struct RunObserver {
  std::function<void(pc::ProgramRuntime&)> before;
  std::function<void(pc::ProgramRuntime&)> after;
  std::function<void(const std::string&)> told;
};

int run_machine(const FirstProgram& first, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, const Getenv& getenv,
                std::ostream& out, std::ostream& err,
                const std::vector<BuiltinProgram>& builtins = {}, const RunObserver& observer = {});

}  // namespace front
