// kel_em: the simulated PC with the emulation host as its first DOS program.
// The host's arguments are the process's arguments; its DOS environment is
// the process's environment; the machine's settings come from KEL_EM_*
// variables and the configuration file (front/runner/runner.h). Only
// --help and --version are the native program's own; every other argument
// is the host's, unchanged.
#include <fcntl.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "front/i18n/tr.h"
#include "front/runner/drive_choice.h"
#include "front/runner/runner.h"
#include "host/shell/host_main.h"

// POSIX leaves the declaration of environ to the program. It is an array of "NAME=value" strings
// that ends with a null pointer.
extern char** environ;

namespace {

// kel_em --help, a block of text at a time, each in the user's language.
// The options, the variables, the keys, the script's commands and the
// settings' values are typed as they are, untranslated.
std::string help_text() {
  std::string text;
  // TRANSLATORS: the head of kel_em --help. kel_em, its options (/CGA to
  // /LPT3), --help and --version are typed as they are.
  text += front::tr(
      "Usage: kel_em [/CGA | /HRC | /EGA] [/B] [/NB] [/NM] [/Q] [/LPT2 | /LPT3]\n"
      "       kel_em --help | --version\n");
  text += '\n';
  text += front::tr(
      "Runs the Thomson MO5 emulation host on a simulated IBM PC, and the host runs\n"
      "kel.BAB from the DOS drive (KEL_EM_DRIVE, else the current directory if it\n"
      "holds kel.BAB, else the disk installed with kel_em).\n");
  text += '\n';
  // TRANSLATORS: the options are typed as they are; the column of their
  // meanings stays aligned.
  text += front::tr(
      "The host's options (letter case ignored):\n"
      "  /CGA /HRC /EGA  force that adapter (Hercules for /HRC)\n"
      "  /B              points without the MO5's colour bleeding\n"
      "  /NB             monochrome\n"
      "  /NM             no mouse, so no light pen\n"
      "  /Q              a 24-pin printer\n"
      "  /LPT2 /LPT3     print on that port instead of LPT1\n");
  text += '\n';
  // TRANSLATORS: the variables (KEL_EM_...), [machine], "adapter = cga" and
  // the values (vga, on, virtual, paper-out@N, ...) are typed as they are.
  text += front::tr(
      "Machine settings, from the environment or else the [machine] section of the\n"
      "configuration file ($XDG_CONFIG_HOME/kel_em/kel_em.conf, or the file\n"
      "KEL_EM_CONFIG names), there without KEL_EM_ and in lower case (adapter = cga):\n"
      "  KEL_EM_ADAPTER     vga (default), ega, cga, hercules\n"
      "  KEL_EM_MOUSE       on (default), off\n"
      "  KEL_EM_DRIVE       the directory mapped as drive C: (default: the current one\n"
      "                     if it holds kel.BAB, else the installed disk)\n"
      "  KEL_EM_DISPLAY     window (default where a display answers) or headless\n"
      "  KEL_EM_SCRIPT      an input script (below)\n"
      "  KEL_EM_OUTPUT      the folder for screenshots, recordings and LPT1's printout\n"
      "                     (default: kel_em in the pictures folder, else in ~)\n"
      "  KEL_EM_LPT1..3     the file a printer on that port prints into (LPT1 by\n"
      "                     default kel_em-lpt1-NNNN.prn in the output folder)\n"
      "  KEL_EM_LPT1..3_FAULT  offline, paper-out@N, busy@N or error@N\n"
      "  KEL_EM_LPT1..3_PINS   9 (default) or 24\n"
      "  KEL_EM_SOUND_LOG   a file for the speaker's frequencies\n"
      "  KEL_EM_VIDEO_DUMP  a directory for the display memory before each key read\n"
      "  KEL_EM_TIMEOUT     seconds without a wait for input before the run is ended\n"
      "  KEL_EM_CLOCK       virtual (default headless) or real (default in the window)\n"
      "  KEL_EM_RETURN_TO_CATALOGUE  on (default in the window) or off (default\n"
      "                     headless): the catalogue comes back when an activity ends\n");
  // TRANSLATORS: [window], the settings' names and their values (auto,
  // on/off, sharp-bilinear, typed, positional, ...) are typed as they are.
  text += front::tr(
      "The [window] section: size = auto or WIDTHxHEIGHT, full_screen = on/off,\n"
      "scaling = sharp-bilinear (default) or integer, aspect_correction = on/off,\n"
      "volume = 0..100, mute = on/off, pause_when_unfocused = on/off,\n"
      "keyboard = typed (default: each key types its cap's character) or positional\n"
      "(each key types the MO5 key's character at its place: AZERTY under the fingers).\n"
      "capture_mouse = on/off (a click in the window captures the mouse).\n");
  text += '\n';
  // TRANSLATORS: the keys (Alt+Enter, Ctrl+F5, ...) are named as they are;
  // the two columns stay aligned.
  text += front::tr(
      "Window keys:\n"
      "  Alt+Enter      full screen          Ctrl+F5        screenshot (kel_em-NNNN.png)\n"
      "  Alt+Pause      pause, go on         Ctrl+Shift+F5  screenshot as shown\n"
      "  Alt+F12        fast while held      Ctrl+F7/F8     volume down/up\n"
      "  Ctrl+F9        end the run          Ctrl+F11       sound off/on\n"
      "  Ctrl+F10       capture the mouse in the window, release it\n"
      "  Ctrl+F6        record the keys and the mouse as a script (kel_em-record-NNNN.txt)\n"
      "  Ctrl+F1        these keys over the picture, shown and hidden\n");
  text += '\n';
  // TRANSLATORS: a script's commands and their words (wait T, key K, type
  // TEXT, left, right, set return_to_catalogue on, ...) are written as they
  // are.
  text += front::tr(
      "Script commands (one a line, # comments, times in seconds of machine time):\n"
      "  wait T, sync, key K (Enter, Esc, F1, Ctrl+c, ...), type TEXT, mouse X Y,\n"
      "  press B, release B, click B (left or right), shot FILE.png;\n"
      "  set return_to_catalogue on (or off), for the whole run.\n");
  text += '\n';
  text += front::tr(
      "Exit status: 0 the client ran, 1 bad option, 2 bad setting or lost output,\n"
      "3 the input ran out, 4 the client could not start, 5 a program was killed,\n"
      "6 KEL_EM_TIMEOUT passed, 255 a machine fault.\n");
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // A standard descriptor the shell left closed gets the null device, so
  // that none of the machine's own takes its number: a child program is
  // given kel_em's standard error as its own.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) < 0) (void)open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments[0] == "--help") {
    std::cout << help_text();
    return 0;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    std::cout << "kel_em " << KEL_EM_VERSION << "\n";
    return 0;
  }
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return front::run_machine({&kKelEmHost, "KEL_EM.EXE", front::installed_disk_of(self)}, arguments,
                            environment, std::getenv, std::cout, std::cerr);
}
