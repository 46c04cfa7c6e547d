#include "front/runner/runner.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "front/front_end/front_end.h"
#include "front/i18n/tr.h"
#include "front/png/png_writer.h"
#include "front/runner/activity_watch.h"
#include "front/runner/adapter_option.h"
#include "front/runner/config_file.h"
#include "front/runner/drive_choice.h"
#include "front/runner/exit_status.h"
#include "front/runner/file_conflicts.h"
#include "front/runner/page_files.h"
#include "front/runner/screen_text.h"
#include "front/runner/script_player.h"
#include "front/runner/video_dumper.h"
#include "pc/cpu/cpu.h"
#include "pc/devices/speaker.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_error.h"
#include "pc/dos/program_image.h"
#include "pc/link/builtin_launcher.h"
#include "pc/link/child_launcher.h"
#include "pc/runtime/guest_launcher.h"
#include "pc/runtime/program_runtime.h"

namespace front {

namespace {

// DOS keeps a program's environment in at most 32 KiB.
constexpr size_t kEnvironmentLimit = 32000;
// The PSP holds the command tail in 127 bytes, its carriage return included.
constexpr size_t kCommandTailLimit = 126;

// Puts what the console mirror gets on standard output in UTF-8. Lines end
// with CR LF on DOS; standard output gets the LF alone.
class ConsoleMirror {
 public:
  explicit ConsoleMirror(std::ostream& out) : out_(out) {}
  void put(uint8_t c) {
    // These four control characters keep their effect on a terminal; other bytes are converted as
    // code page 437 characters.
    if (c == '\r') return;
    if (c == '\n' || c == '\t' || c == '\b' || c == '\a') {
      out_.put(char(c));
    } else {
      out_ << cp437_to_utf8(c);
    }
    // Flushing at each line end shows finished lines while the program is still running.
    if (c == '\n') out_.flush();
  }

 private:
  std::ostream& out_;
};

std::string getenv_string(const Getenv& getenv, const char* name) {
  const char* v = getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

// A file name as DOS spells it: in capitals.
std::string dos_file_name(std::string name) {
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

bool is_native_program(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char head[4] = {};
  in.read(head, sizeof head);
  return pc::dos::program_kind(std::vector<uint8_t>(head, head + in.gcount())) ==
         pc::dos::ProgramKind::kNative;
}

// The vectors that still lead into a program that has ended, one line each
// as kel_em reports them; empty when there is none.
std::string vectors_left_behind(pc::Machine& machine) {
  std::string lines;
  for (int v = 0; v < 256; ++v) {
    const sys::FarPtr to = machine.vector(uint8_t(v));
    if (const std::string* program = machine.routines().ended_program_at(to)) {
      char text[16];
      std::snprintf(text, sizeof text, "INT %02Xh", v);
      lines += "kel_em: " +
               tr("machine fault: %s still leads into %s, which has ended", text, *program) + "\n";
    }
  }
  return lines;
}

}  // namespace

const NumberedName kDefaultPrintout{"kel_em-lpt1-", 4, ".prn"};

std::string exec_failure_text(const pc::Dos::ExecFailure& f, const std::filesystem::path& drive) {
  const std::string where =
      f.host.has_parent_path() ? f.host.parent_path().string() : drive.string();
  const std::string drive_help =
      tr("start kel_em in the directory that holds it, or name that directory with KEL_EM_DRIVE "
         "(the directory mapped as DOS drive C:, by default the current one if it holds kel.BAB, "
         "else the disk installed with kel_em)");
  switch (f.error) {
    case pc::dos::kErrorFileNotFound:
      return tr("the program %s was not found in %s; %s", f.host.filename(), where, drive_help);
    case pc::dos::kErrorPathNotFound:
      return tr("the program %s was not found: its directory is not on the drive; %s", f.name,
                drive_help);
    case pc::dos::kErrorBadFormat:
      if (is_native_program(f.host)) {
        return tr(
            "%s is a native Linux program, which kel_em does not run: the drive's programs "
            "are DOS programs (.COM files and MZ executables); KEL_EM_NATIVE_PROGRAMS=on "
            "runs native ones too, for development",
            f.host);
      }
      return tr("%s is not a program kel_em can run (not an executable file)", f.host);
    default:
      return tr("the program %s could not be started (DOS error %s)", f.name, int(f.error));
  }
}

std::optional<RunnerSettings> read_runner_settings(const Getenv& getenv, std::string* error,
                                                   const std::filesystem::path& installed_disk) {
  RunnerSettings s;
  const auto machine = read_machine_settings(getenv, error);
  if (!machine) return std::nullopt;
  s.machine = *machine;

  s.clock_set = !getenv_string(getenv, "KEL_EM_CLOCK").empty();
  const auto display = read_display_choice(getenv, error);
  if (!display) return std::nullopt;
  s.display = *display;
  const std::string drive = getenv_string(getenv, "KEL_EM_DRIVE");
  std::error_code ec;
  s.drive = choose_drive(drive, std::filesystem::current_path(ec), installed_disk);
  if (!std::filesystem::is_directory(s.drive, ec)) {
    *error = tr("KEL_EM_DRIVE=%s: not a directory", s.drive);
    return std::nullopt;
  }
  const std::string script = getenv_string(getenv, "KEL_EM_SCRIPT");
  if (!script.empty()) s.script = script;
  const std::string sound = getenv_string(getenv, "KEL_EM_SOUND_LOG");
  if (!sound.empty()) s.sound_log = sound;

  const std::string timeout = getenv_string(getenv, "KEL_EM_TIMEOUT");
  if (!timeout.empty()) {
    char* end = nullptr;
    const long seconds = std::strtol(timeout.c_str(), &end, 10);
    if (*end != '\0' || seconds < 1 || seconds > 86400) {
      *error = tr("KEL_EM_TIMEOUT=%s: give whole seconds, 1 to 86400", timeout);
      return std::nullopt;
    }
    s.timeout = std::chrono::seconds(seconds);
  }
  const std::string host = getenv_string(getenv, "KEL_EM_HOST");
  if (!host.empty()) {
    if (!std::filesystem::is_regular_file(host, ec)) {
      *error = tr("KEL_EM_HOST=%s: not a file", host);
      return std::nullopt;
    }
    s.host = host;
  }
  std::string native = getenv_string(getenv, "KEL_EM_NATIVE_PROGRAMS");
  for (char& c : native) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (native == "on") {
    s.native_programs = true;
  } else if (!native.empty() && native != "off") {
    *error = tr("KEL_EM_NATIVE_PROGRAMS=%s: use on or off", native);
    return std::nullopt;
  }
  std::string back = getenv_string(getenv, "KEL_EM_RETURN_TO_CATALOGUE");
  for (char& c : back) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (back == "on" || back == "off") {
    s.return_to_catalogue = back == "on";
  } else if (!back.empty()) {
    *error = tr("KEL_EM_RETURN_TO_CATALOGUE=%s: use on or off", back);
    return std::nullopt;
  }
  const std::string dump = getenv_string(getenv, "KEL_EM_VIDEO_DUMP");
  if (!dump.empty()) {
    if (!std::filesystem::is_directory(dump, ec)) {
      *error = tr("KEL_EM_VIDEO_DUMP=%s: not a directory", dump);
      return std::nullopt;
    }
    s.video_dump = dump;
  }

  std::optional<OutputFolder> output = read_output_folder(getenv, error);
  if (!output) return std::nullopt;
  s.output = *output;

  const char* names[] = {"KEL_EM_LPT1", "KEL_EM_LPT2", "KEL_EM_LPT3"};
  for (size_t i = 0; i < 3; ++i) {
    s.machine.printer_files[i] = getenv_string(getenv, names[i]);
  }
  if (s.machine.printer_files[0].empty()) {
    s.lpt1_numbered = true;
    s.machine.printer_files[0] =
        (s.output.path() / (kDefaultPrintout.prefix + "NNNN" + kDefaultPrintout.suffix)).string();
  }
  for (size_t i = 0; i < 3; ++i) {
    if (i == 0 && s.lpt1_numbered) continue;
    if (!s.machine.printer_files[i].empty() &&
        std::filesystem::is_directory(s.machine.printer_files[i], ec)) {
      *error = tr("%s=%s: a directory; name a file for the printer's stream", names[i],
                  s.machine.printer_files[i]);
      return std::nullopt;
    }
    if (s.machine.printer_faults[i].kind != pc::PrinterFault::kNone &&
        s.machine.printer_files[i].empty()) {
      *error =
          // TRANSLATORS: KEL_EM_LPT1 to KEL_EM_LPT3, then the port's number.
          tr("%1$s_FAULT: LPT%2$s has no printer to fail (%1$s names no file)", names[i], i + 1);
      return std::nullopt;
    }
  }
  return s;
}

int run_machine(const FirstProgram& first, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, const Getenv& getenv,
                std::ostream& out, std::ostream& err, const std::vector<BuiltinProgram>& builtins,
                const RunObserver& observer) {
  std::string error;
  const std::optional<ConfigFile> config_file = read_config_file(getenv, &error);
  if (!config_file) {
    err << "kel_em: " << error << "\n";
    return kExitBadSetting;
  }
  const Getenv setting = settings_getenv(getenv, *config_file);
  auto settings = read_runner_settings(setting, &error, first.installed_disk);
  if (!settings) {
    err << "kel_em: " << setting_error_text(error, getenv, *config_file) << "\n";
    return kExitBadSetting;
  }
  settings->window = config_file->window;
  if (const std::optional<std::string> conflict = file_conflict(*settings, config_file->path)) {
    err << "kel_em: " << setting_error_text(*conflict, getenv, *config_file) << "\n";
    return kExitBadSetting;
  }
  std::string tail;
  for (const std::string& a : arguments) tail += " " + a;
  if (tail.size() > kCommandTailLimit) {
    err << "kel_em: "
        << tr("the command line is %s characters long; DOS takes at most %s", tail.size(),
              kCommandTailLimit)
        << "\n";
    return kExitBadCommandLine;
  }
  std::optional<Script> script = Script{};
  if (settings->script) {
    std::string text;
    if (!read_script_file(*settings->script, &text, &error)) {
      err << "kel_em: "
          << setting_error_text(tr("KEL_EM_SCRIPT=%s: %s", *settings->script, error), getenv,
                                *config_file)
          << "\n";
      return kExitBadSetting;
    }
    script = parse_script(text, &error);
    if (!script) {
      // TRANSLATORS: the script file, then its line and what is wrong with it.
      err << "kel_em: " << tr("%s: %s", *settings->script, error) << "\n";
      return kExitBadSetting;
    }
  }

  const std::unique_ptr<FrontEnd> front_end =
      make_front_end(settings->display, settings->window, err);
  const auto tell = [&](const std::string& text) {
    front_end->tell(text);
    if (observer.told) observer.told(text);
  };
  pc::MachineConfig config = settings->machine;
  if (!settings->clock_set) config.clock = front_end->default_clock();
  pc::Machine machine(config);
  // A printout that is not kept is said where the user looks, not only on
  // standard error: the printer's lines of the log say which file and why.
  machine.log().set_sink([&err, &front_end](const std::string& line) {
    err << "kel_em: " << line << "\n";
    if (line.rfind("printer: ", 0) == 0) front_end->tell(line);
  });

  std::unique_ptr<std::ofstream> sound_log;
  if (settings->sound_log) {
    sound_log = std::make_unique<std::ofstream>(*settings->sound_log);
    if (!*sound_log) {
      err << "kel_em: " << tr("KEL_EM_SOUND_LOG=%s: cannot be written", *settings->sound_log)
          << "\n";
      return kExitBadSetting;
    }
  }
  front_end->set_output_folder(settings->output);
  if (!front_end->open(machine, first.dos_name, err, &error)) {
    err << "kel_em: " << error << "\n";
    return kExitBadSetting;
  }
  if (const std::optional<std::string> mismatch =
          adapter_option_mismatch(arguments, config.adapter)) {
    err << "kel_em: " << *mismatch << "\n";
    tell(*mismatch);
  }
  machine.speaker().set_listener([&](const pc::SoundEvent& e) {
    if (sound_log) {
      char line[48];
      std::snprintf(line, sizeof line, "%.3f %u\n", double(e.t_ns) / 1e6, unsigned(e.frequency_hz));
      *sound_log << line;
      sound_log->flush();
      if (!*sound_log) {
        machine.log().write_lost_output(
            tr("KEL_EM_SOUND_LOG=%s: cannot be written; the rest of the sound is not logged",
               *settings->sound_log));
        sound_log.reset();
      }
    }
    front_end->sound(e);
  });

  // Sheets go beside a stream that is a regular file (or will be one), never
  // beside a device: /dev/null-001.png would land in /dev.
  std::array<std::optional<PageFiles>, 3> page_files;
  for (size_t i = 0; i < page_files.size(); ++i) {
    std::error_code ec;
    const std::string& stream = config.printer_files[i];
    if (stream.empty() || (i == 0 && settings->lpt1_numbered)) continue;
    if (!std::filesystem::exists(stream, ec) || std::filesystem::is_regular_file(stream, ec)) {
      page_files[i].emplace(stream);
    }
  }
  // LPT1's own file of the output folder is taken at its first byte, and its
  // sheets go beside it.
  machine.set_printer_file_source([&](size_t port, std::string* why) -> std::string {
    if (port != 0 || !settings->lpt1_numbered) return config.printer_files[port];
    const std::optional<ClaimedFile> claimed =
        settings->output.claim(kDefaultPrintout, 1, 9999, why);
    if (!claimed) return {};
    page_files[0].emplace(claimed->path);
    return claimed->path.string();
  });
  machine.set_page_listener([&](size_t port, const pc::PrintedPage& page) {
    if (!page_files[port]) return;
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(page_files[port]->next(), ec);
    std::string why;
    if (!write_page_png(page, path.string(), &why)) {
      std::error_code gone;
      if (std::filesystem::is_empty(path, gone)) std::filesystem::remove(path, gone);
      machine.log().write_once("printer page " + std::to_string(port),
                               tr("printer: a printed sheet cannot be written: %s", why));
    } else {
      front_end->tell(tr("printed sheet %s", path.string()));
    }
  });

  std::optional<VideoDumper> video_dumper;
  if (settings->video_dump) video_dumper.emplace(machine, *settings->video_dump);

  pc::ProgramRuntime programs(machine);
  pc::BuiltinLauncher builtin(programs);
  for (const BuiltinProgram& b : builtins) {
    const std::string path = (settings->drive / b.file_name).string();
    if (b.program != nullptr) {
      builtin.add(path, *b.program);
    } else {
      builtin.add(path, b.body);
    }
  }
  // The drive's programs: DOS programs on the processor, and native ones as
  // child processes where they are allowed.
  pc::GuestLauncher guests(programs);
  pc::ChildLauncher children(programs);
  pc::LauncherChain guests_and_children(guests, children);
  pc::LauncherChain launcher(builtin, settings->native_programs
                                          ? static_cast<pc::ProgramLauncher&>(guests_and_children)
                                          : guests);
  ActivityWatch activities(launcher);
  pc::Dos dos(machine, settings->drive, activities);
  dos.install();
  ConsoleMirror mirror(out);
  dos.set_console_mirror([&mirror](uint8_t c) { mirror.put(c); });
  // DOS's own message says only that a file was not found; the person who
  // started kel_em needs to know which one, where, and how to point it
  // elsewhere.
  bool exec_failed = false;
  dos.set_exec_failure_listener([&](const pc::Dos::ExecFailure& f) {
    exec_failed = true;
    activities.exec_failed();
    out.flush();
    const std::string text = exec_failure_text(f, settings->drive);
    err << "kel_em: " << text << "\n";
    tell(text);
  });
  const bool return_to_catalogue = script->return_to_catalogue.value_or(
      settings->return_to_catalogue.value_or(front_end->default_return_to_catalogue()));

  front_end->set_program_source([&dos] { return dos.running_program(); });
  ScriptPlayer player(programs, std::move(*script), err);
  player.start();
  front_end->start(player);

  // Where a program keeps the machine without waiting for input: the front
  // end stays alive, and a run that its user or its time limit ends is ended
  // program by program, a child process at once.
  bool timed_out = false;
  uint64_t input_waits = machine.input_waits();
  auto last_input_wait = std::chrono::steady_clock::now();
  // The time the user held the machine paused is no time of the program's.
  std::chrono::steady_clock::duration paused_seen{};
  machine.set_watchdog([&] {
    front_end->keep_alive();
    if (front_end->ended_the_run() || timed_out) pc::end_running_program(0);
    if (!settings->timeout) return;
    const auto now = std::chrono::steady_clock::now();
    const auto paused = front_end->time_paused();
    last_input_wait += paused - paused_seen;
    paused_seen = paused;
    if (machine.input_waits() != input_waits) {
      input_waits = machine.input_waits();
      last_input_wait = now;
    } else if (now - last_input_wait >= *settings->timeout) {
      timed_out = true;
      err << "kel_em: "
          << tr("KEL_EM_TIMEOUT: %s seconds without a program waiting for input; the run is "
                "ended",
                settings->timeout->count())
          << "\n";
      // A program on the processor is ended where it runs, which is what a
      // person needs to find the loop it is caught in.
      if (machine.cpu().in_guest_code()) {
        machine.fault(tr("a program ran past KEL_EM_TIMEOUT at %s", machine.cpu().location()));
      }
      pc::end_running_program(0);
    }
  });

  // The first program is linked into this process; it is known under its
  // DOS name only to the launcher that starts it.
  pc::BuiltinLauncher first_launcher(programs);
  const std::string first_path = "<" + first.dos_name + ">";
  first_launcher.add(first_path, *first.program);
  std::vector<std::string> env;
  size_t env_size = 0;
  for (const std::string& e : environment) {
    if (env_size + e.size() + 1 > kEnvironmentLimit) {
      machine.log().write_once("environment",
                               tr("the environment is too large for DOS; the rest is left out"));
      break;
    }
    env.push_back(e);
    env_size += e.size() + 1;
  }
  if (observer.before) observer.before(programs);
  // KEL_EM_HOST: the first program is a DOS program of the processor, named
  // on the drive as its file is named.
  const auto start_first_program = [&] {
    return settings->host
               ? dos.start_program(guests, settings->host->string(),
                                   "C:\\" + dos_file_name(settings->host->filename().string()),
                                   tail, env)
               : dos.start_program(first_launcher, first_path, "C:\\" + first.dos_name, tail, env);
  };
  pc::LaunchResult result = start_first_program();
  // The host starts again, as a person would type its name at the DOS
  // prompt, only after a run that ended well and in which an activity ended:
  // every new start needs the catalogue to have been given a key that
  // started one, so that a run never goes round without its user.
  while (return_to_catalogue && activities.take_activity_ended() && result.dos_error == 0 &&
         result.return_code != kExitMachineFault && programs.faulted().empty() &&
         programs.killed().empty() && !timed_out && !front_end->ended_the_run() &&
         !player.failed() && !player.input_ran_out() && machine.log().lost_output() == 0 &&
         vectors_left_behind(machine).empty()) {
    out.flush();
    // What the run before it failed to start was said then.
    exec_failed = false;
    result = start_first_program();
  }
  machine.finish_printing();
  out.flush();
  if (observer.after) observer.after(programs);
  if (result.dos_error != 0) {
    err << "kel_em: " << tr("the first program could not start (DOS error %s)", result.dos_error)
        << "\n";
    return kExitBadSetting;
  }
  // A fault of the host comes first: nothing after it can be trusted. A
  // program that a fault ended (the log said which and why) is as bad.
  if (result.return_code == kExitMachineFault || !programs.faulted().empty()) {
    return kExitMachineFault;
  }
  if (!programs.killed().empty()) {
    for (const pc::ProgramRuntime::Killed& k : programs.killed()) {
      err << "kel_em: "
          << tr("%s was killed by signal %s (%s)", k.program, k.signal, strsignal(k.signal))
          << "\n";
    }
    return kExitProgramKilled;
  }
  if (timed_out) return kExitTimedOut;
  if (player.failed()) return kExitBadSetting;
  if (player.input_ran_out()) {
    if (settings->script) {
      err << "kel_em: " << tr("input ran out: the script ended while the program waited for input")
          << "\n";
    } else {
      err << "kel_em: "
          << tr("input ran out: without a window or a script (KEL_EM_SCRIPT) nobody types, so "
                "the run ended where the program waited for input")
          << "\n";
    }
    // The program that could not start is the cause; its message's key
    // was never pressed.
    return exec_failed ? kExitClientNotStarted : kExitInputRanOut;
  }
  // A vector left leading into a program that has ended faults at its next
  // use: the machine is broken even when that use has not come yet. (A run
  // that its input or its user ended was ended from outside, its programs
  // without their own restore.)
  if (!front_end->ended_the_run() && !timed_out) {
    const std::string left_behind = vectors_left_behind(machine);
    if (!left_behind.empty()) {
      err << left_behind;
      return kExitMachineFault;
    }
  }
  if (machine.log().lost_output() > 0) {
    err << "kel_em: " << tr("some of the run's output was lost (see above)") << "\n";
    return kExitOutputLost;
  }
  return result.return_code;
}

}  // namespace front
