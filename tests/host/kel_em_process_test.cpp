// The kel_em executable as a user runs it: a process with arguments and an
// environment, its standard output and its exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "front/runner/config_file.h"
#include "front/runner/script.h"
#include "host_texts.h"
#include "tests/support/temp_dir.h"

namespace host_test {
namespace {

namespace fs = std::filesystem;

struct Process {
  int status = -1;  // the exit status, -1 when it did not exit
  std::string out;
  std::string err;
};

class KelEmProcessTest : public ::testing::Test {
 protected:
  KelEmProcessTest() {
    fs::create_directories(dir_ / "drive");
    environment_ = {"KEL_EM_DRIVE=" + (dir_ / "drive").string()};
  }

  void script(const std::string& text) {
    std::ofstream(dir_ / "script.txt") << text;
    environment_.push_back("KEL_EM_SCRIPT=" + (dir_ / "script.txt").string());
  }

  // Runs kel_em with these arguments and the environment, its output in files.
  Process run(const std::vector<std::string>& arguments) { return finish(start(arguments)); }

  // Starts kel_em; with `inherited` it also has that file open as
  // descriptor kInheritedFd, as a shell's redirection leaves one.
  pid_t start(const std::vector<std::string>& arguments, const fs::path& inherited = {}) {
    std::vector<std::string> argv_strings = {KEL_EM_PATH};
    argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (std::string& a : argv_strings) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The clients of these tests are native programs.
    std::vector<std::string> environment = environment_;
    environment.push_back("KEL_EM_NATIVE_PROGRAMS=on");
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out_path = (dir_ / "stdout").string();
    const std::string err_path = (dir_ / "stderr").string();
    const std::string drive = (dir_ / "drive").string();
    const std::string inherited_path = inherited.string();

    // Between fork and exec only descriptor calls: nothing that allocates.
    const pid_t child = fork();
    if (child == 0) {
      const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int in = open("/dev/null", O_RDONLY);
      if (out < 0 || err < 0 || in < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || dup2(in, 0) < 0) {
        _exit(126);
      }
      if (!inherited_path.empty()) {
        const int fd = open(inherited_path.c_str(), O_RDWR | O_CREAT, 0644);
        if (fd < 0 || dup2(fd, kInheritedFd) < 0) _exit(126);
      }
      if (chdir(drive.c_str()) != 0) _exit(126);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    EXPECT_GT(child, 0);
    return child;
  }

  Process finish(pid_t child) {
    Process p;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
      p.status = WEXITSTATUS(status);
    }
    p.out = test_support::read_file(dir_ / "stdout");
    p.err = test_support::read_file(dir_ / "stderr");
    return p;
  }

  static constexpr int kInheritedFd = 9;

  test_support::TempDir temp_{"kel_em_process_test"};
  const fs::path dir_ = temp_.path();
  std::vector<std::string> environment_;
};

TEST_F(KelEmProcessTest, BadOptionPrintsTheUsageInUtf8AndExits1) {
  for (const char* option : {"/X", "/LPT1", "/cga /Cga"}) {
    SCOPED_TRACE(option);
    std::vector<std::string> args;
    std::istringstream words(option);
    for (std::string w; words >> w;) args.push_back(w);
    const Process p = run(args);
    EXPECT_EQ(p.status, 1) << p.err;
    EXPECT_EQ(p.out, as_console(kUsageText));
    EXPECT_NE(p.out.find("/HRC mode Hercules forc\xC3\xA9,\n"), std::string::npos);
  }
}

TEST_F(KelEmProcessTest, WithoutAClientTheBannerAndTheMessagesThenOneKey) {
  const std::string shown = as_console(banner_text() + kNotFoundMessage + kPressAKey);
  // Standard error says which file was looked for where, how to choose the
  // drive, and, without a script, why the run ended without a key.
  const std::string drive = (dir_ / "drive").string();
  const std::string not_found =
      "kel_em: the program kel.BAB was not found in " + drive +
      "; start kel_em in the directory that holds it, or name that directory with KEL_EM_DRIVE "
      "(the directory mapped as DOS drive C:, by default the current one if it holds kel.BAB, "
      "else the disk installed with kel_em)\n";
  const Process waited = run({});
  EXPECT_EQ(waited.status, 4);
  EXPECT_EQ(waited.err, not_found +
                            "kel_em: input ran out: without a window or a script (KEL_EM_SCRIPT) "
                            "nobody types, so the run ended where the program waited for input\n");
  EXPECT_EQ(waited.out, shown);

  script("key Enter\n");
  const Process ended = run({});
  EXPECT_EQ(ended.status, 4) << ended.err;
  EXPECT_EQ(ended.err, not_found);
  EXPECT_EQ(ended.out, shown);

  // A script that ends before the key says so.
  script("wait 1\n");
  const Process ran_out = run({});
  EXPECT_EQ(ran_out.status, 4);
  EXPECT_EQ(ran_out.err, not_found +
                             "kel_em: input ran out: the script ended while the program waited "
                             "for input\n");
}

TEST_F(KelEmProcessTest, ClientRunsWithTheHostsArguments) {
  fs::copy_file(TEST_CLIENT_PATH, dir_ / "drive" / "kel.BAB");
  environment_.push_back("KEL_EM_ADAPTER=cga");
  const Process p = run({"/NM", "/Q"});
  EXPECT_EQ(p.status, 0) << p.err;  // not the client's 21
  EXPECT_EQ(p.out,
            as_console(banner_text()) + "tail 7 \" /NM /Q\" CR; service 17 BL 4, others kept\n");
}

// /HRC on a machine without a Hercules card: the host does as on a real PC
// (its picture goes to ports nothing decodes), and kel_em says once what is
// wrong and how to choose the card.
TEST_F(KelEmProcessTest, AnAdapterOptionTheMachineCannotServeIsSaidOnce) {
  fs::copy_file(TEST_CLIENT_PATH, dir_ / "drive" / "kel.BAB");
  const Process p = run({"/HRC"});
  EXPECT_EQ(p.status, 0) << p.err;
  const std::string said =
      "kel_em: /HRC asks for a Hercules card, but the machine has a VGA, so the host's picture "
      "goes nowhere; choose the card with adapter = hercules in the configuration file or "
      "KEL_EM_ADAPTER=hercules\n";
  const size_t at = p.err.find(said);
  ASSERT_NE(at, std::string::npos) << p.err;
  EXPECT_EQ(p.err.find(said, at + 1), std::string::npos) << "said twice";
}

// A client that never gives the machine back, computing or flooding it with
// requests, is ended once KEL_EM_TIMEOUT has passed without a program
// waiting for input; the run then ends with 6.
TEST_F(KelEmProcessTest, ARunawayClientEndsAtTheTimeout) {
  fs::copy_file(RUNAWAY_PATH, dir_ / "drive" / "kel.BAB");
  for (const char* mode : {"spin", "flood"}) {
    SCOPED_TRACE(mode);
    environment_ = {"KEL_EM_DRIVE=" + (dir_ / "drive").string(), "KEL_EM_TIMEOUT=1",
                    std::string("RUNAWAY=") + mode};
    const auto start = std::chrono::steady_clock::now();
    const Process p = run({});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(p.status, 6) << p.err;
    EXPECT_NE(p.err.find("KEL_EM_TIMEOUT: 1 seconds without a program waiting for input"),
              std::string::npos)
        << p.err;
    EXPECT_LT(took, std::chrono::seconds(10));
  }
}

// The processes whose parent is `pid`.
std::vector<int> children_of(int pid) {
  std::vector<int> found;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream list(task.path() / "children");
    for (int child = 0; list >> child;) found.push_back(child);
  }
  return found;
}

// A hostile client is confined from its first instruction, a static
// constructor's included: whatever it tries of Linux ends it as a machine
// fault naming the call, also when it catches or ignores SIGSYS, and leaves
// no file and no process behind. A client that tries nothing runs as any
// other.
TEST_F(KelEmProcessTest, AClientThatLeavesItsSandboxIsEndedByAMachineFault) {
  fs::copy_file(SANDBOX_PROBE_PATH, dir_ / "drive" / "kel.BAB");
  const fs::path escaped = dir_ / "escaped.txt";
  const fs::path inherited = dir_ / "inherited.txt";
  struct Case {
    const char* probe;
    const char* call;   // null: none refused
    bool shipped_only;  // the sanitizer build's filter lets it through
  };
  const Case cases[] = {
      {"none", nullptr, false},
      {"open", "system call openat (257)", true},
      {"create", "system call openat (257)", false},
      {"constructor", "system call openat (257)", false},
      {"daemon", "system call clone (56)", false},
      {"fork", "system call clone (56)", false},
      {"socket", "system call socket (41)", false},
      {"read", "system call read (0)", true},
      {"write-fd", "system call write (1)", true},
      {"exec", "system call execve (59)", false},
      {"exec-at", "system call execveat (322)", false},
      {"exec-mapping", "system call mmap (9)", true},
      {"mprotect-rwx", "system call mprotect (10)", true},
      {"kill", "system call kill (62)", false},
      {"int80", "system call getpid (20) of architecture 40000003", false},
      {"sigsys-handler", "system call openat (257)", false},
      {"sigsys-ignored", "system call openat (257)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.probe);
#if defined(KEL_SANITIZED)
    if (c.shipped_only) continue;
#endif
    fs::remove(escaped);
    std::ofstream(inherited) << "kept\n";
    environment_ = {"KEL_EM_DRIVE=" + (dir_ / "drive").string(),
                    std::string("SANDBOX_PROBE=") + c.probe,
                    "SANDBOX_PROBE_FILE=" + escaped.string(), "SANDBOX_PROBE_EXEC=/bin/true",
                    "SANDBOX_PROBE_FD=" + std::to_string(kInheritedFd)};
    const Process p = finish(start({}, inherited));
    EXPECT_FALSE(fs::exists(escaped));
    EXPECT_EQ(test_support::read_file(inherited), "kept\n");
    if (c.call == nullptr) {
      EXPECT_EQ(p.status, 0) << p.err;
      EXPECT_EQ(p.err.find("machine fault"), std::string::npos) << p.err;
      continue;
    }
    EXPECT_EQ(p.status, 255) << p.err;
    EXPECT_NE(p.err.find(std::string("machine fault: program kel.BAB made the ") + c.call +
                         ", which the machine's programs may not make"),
              std::string::npos)
        << p.err;
    EXPECT_NE(p.err.find("program kel.BAB ended by a machine fault"), std::string::npos) << p.err;
  }
  // The daemon's grandchild would have written its file by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(escaped));
}

// A client runs with the machine's memory and its link page as descriptors
// 200 and 201, the null device as standard input and output, kel_em's
// standard error, and nothing else: not what the shell gave kel_em.
TEST_F(KelEmProcessTest, AClientInheritsNoDescriptorButTheMachinesMemoryAndItsLink) {
  fs::copy_file(SANDBOX_PROBE_PATH, dir_ / "drive" / "kel.BAB");
  environment_ = {"KEL_EM_DRIVE=" + (dir_ / "drive").string(), "KEL_EM_TIMEOUT=1",
                  "SANDBOX_PROBE=spin"};
  const pid_t kel_em = start({}, dir_ / "inherited.txt");
  // Once the program has reached its main: not while it is kel_em's fork,
  // nor while its start-up may hold a file open.
  for (int i = 0; i < 2500; ++i) {
    if (test_support::read_file(dir_ / "stderr").find("spinning") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::map<int, std::string> descriptors;
  for (int i = 0; i < 500 && descriptors.empty(); ++i) {
    for (const int child : children_of(kel_em)) {
      const fs::path process = "/proc/" + std::to_string(child);
      std::error_code error;
      if (fs::read_symlink(process / "exe", error).filename() != "kel.BAB") continue;
      std::map<int, std::string> found;
      for (fs::directory_iterator fd(process / "fd", error), end; !error && fd != end;
           fd.increment(error)) {
        found[std::stoi(fd->path().filename().string())] = fs::read_symlink(fd->path(), error);
      }
      if (!error) descriptors = found;
    }
    if (descriptors.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const Process p = finish(kel_em);
  EXPECT_EQ(p.status, 6) << p.err;
  ASSERT_FALSE(descriptors.empty()) << "the client was not seen running";
  std::set<int> numbers;
  for (const auto& [fd, target] : descriptors) numbers.insert(fd);
  EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 200, 201}));
  EXPECT_EQ(descriptors[0], "/dev/null");
  EXPECT_EQ(descriptors[1], "/dev/null");
  EXPECT_EQ(descriptors[2], (dir_ / "stderr").string());
  EXPECT_NE(descriptors[200].find("memfd:"), std::string::npos) << descriptors[200];
  EXPECT_NE(descriptors[201].find("memfd:pc-link"), std::string::npos) << descriptors[201];
}

// A client that writes entry-point requests on its link page past its share
// ends as a machine fault; kel_em carries on to its own end.
TEST_F(KelEmProcessTest, AClientThatFloodsTheLinkWithEntryPointsEndsAtItsShare) {
  fs::copy_file(SANDBOX_PROBE_PATH, dir_ / "drive" / "kel.BAB");
  environment_ = {"KEL_EM_DRIVE=" + (dir_ / "drive").string(), "SANDBOX_PROBE=flood"};
  const Process p = run({});
  EXPECT_EQ(p.status, 255) << p.err;
  EXPECT_NE(p.err.find("machine fault: program kel.BAB asked for entry point 64; a program has "
                       "at most 64"),
            std::string::npos)
      << p.err;
}

// A client whose INT 60h handler issues INT 60h recurses through the link
// into the machine and back: it ends at the machine's bound on nesting, as
// a machine fault naming the vector (kel_em died of SIGSEGV).
TEST_F(KelEmProcessTest, AClientThatRecursesEndsAtTheBoundOnNesting) {
  fs::copy_file(SANDBOX_PROBE_PATH, dir_ / "drive" / "kel.BAB");
  environment_ = {"KEL_EM_DRIVE=" + (dir_ / "drive").string(), "SANDBOX_PROBE=recurse"};
  const Process p = run({});
  EXPECT_EQ(p.status, 255) << p.err;
  EXPECT_NE(p.err.find("machine fault: INT 60h nests calls deeper than 64: a handler that calls "
                       "itself"),
            std::string::npos)
      << p.err;
  EXPECT_NE(p.err.find("program kel.BAB ended by a machine fault"), std::string::npos) << p.err;
}

TEST_F(KelEmProcessTest, ABadTimeoutIsRefused) {
  for (const char* value : {"0", "-3", "ten", "90000"}) {
    environment_ = {"KEL_EM_DRIVE=" + (dir_ / "drive").string(),
                    std::string("KEL_EM_TIMEOUT=") + value};
    const Process p = run({});
    EXPECT_EQ(p.status, 2) << value;
    EXPECT_NE(p.err.find(std::string("KEL_EM_TIMEOUT=") + value), std::string::npos) << p.err;
  }
}

// What kel_em --help names, in every language, as it is typed: the host's
// options, every machine setting, the window's keys and the script's
// commands.
std::vector<std::string> names_of_the_help() {
  std::vector<std::string> named = {
      "/CGA",    "/HRC",    "/EGA",          "/B ",       "/NB",       "/NM",      "/Q ",
      "/LPT2",   "/LPT3",   "KEL_EM_CONFIG", "[window]",  "Alt+Enter", "Ctrl+F5",  "Ctrl+Shift+F5",
      "Ctrl+F6", "Ctrl+F9", "Ctrl+F10",      "Alt+Pause", "Alt+F12",   "Ctrl+F11", "wait T",
      "sync",    "key K",   "type TEXT",     "mouse X Y", "click B",   "shot FILE"};
  for (size_t i = 0; i < front::kMachineSettingCount; ++i) {
    std::string name = front::kMachineSettingNames[i];
    // The printers' three are written once, as KEL_EM_LPT1..3.
    if (name.rfind("KEL_EM_LPT", 0) == 0) name = "KEL_EM_LPT1..3" + name.substr(11);
    named.push_back(name);
  }
  return named;
}

// --help and --version are the native program's own, and nothing else is:
// every other argument is the host's, which refuses what it does not know.
TEST_F(KelEmProcessTest, HelpAndVersionAreAnsweredAndEveryOtherArgumentIsTheHosts) {
  const Process version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("kel_em ") + KEL_EM_VERSION + "\n");
  EXPECT_EQ(version.err, "");

  const Process help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const std::string& n : names_of_the_help()) {
    EXPECT_NE(help.out.find(n), std::string::npos) << n;
  }

  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--HELP"}, {"--help", "/CGA"}, {"-h"}}) {
    const Process p = run(args);
    EXPECT_EQ(p.status, 1) << args[0];
    EXPECT_EQ(p.out, as_console(kUsageText)) << args[0];
  }
}

TEST_F(KelEmProcessTest, AnUnknownKeyOfTheScriptIsRefusedWithTheKnownNames) {
  script("sync\nkey escape\nkey Esc+a\n");
  const Process p = run({});
  EXPECT_EQ(p.status, 2);
  EXPECT_EQ(p.err, "kel_em: " + (dir_ / "script.txt").string() + ": line 3: unknown key Esc+a (" +
                       front::key_names_help() + ")\n");
  EXPECT_EQ(p.out, "");
}

// The configuration file's [machine] settings are the environment's, which
// win over them; a bad one is refused at the start with its file and line.
TEST_F(KelEmProcessTest, TheConfigurationFileGivesWayToTheEnvironmentAndItsErrorsNameTheLine) {
  const fs::path with_client = dir_ / "with client";
  fs::create_directories(with_client);
  fs::copy_file(TEST_CLIENT_PATH, with_client / "kel.BAB");
  const std::string conf = (dir_ / "kel_em.conf").string();
  const std::string empty_drive = (dir_ / "drive").string();
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> environment;
    int status;
    std::string err;  // what standard error starts with
  };
  const std::vector<Case> cases = {
      {"the file's drive",
       "# a comment\n[machine]\ndrive = " + with_client.string() + "\n",
       {},
       0,
       ""},
      {"the environment's drive wins",
       "[machine]\ndrive = " + with_client.string() + "\n",
       {"KEL_EM_DRIVE=" + empty_drive},
       4,
       "kel_em: the program kel.BAB was not found in " + empty_drive},
      {"a bad value",
       "[window]\nvolume = 50\n\n[machine]\n  adapter = mda\n",
       {},
       2,
       "kel_em: " + conf + " line 5: adapter = mda: use vga, ega, cga or hercules\n"},
      {"a bad value the environment replaces",
       "[machine]\nadapter = mda\n",
       {"KEL_EM_ADAPTER=ega", "KEL_EM_DRIVE=" + with_client.string()},
       0,
       ""},
      {"a bad number",
       "[machine]\ntimeout = 0\n",
       {},
       2,
       "kel_em: " + conf + " line 2: timeout = 0: give whole seconds, 1 to 86400\n"},
      {"a file that is not there",
       "[machine]\nscript = " + (dir_ / "none.txt").string() + "\n",
       {},
       2,
       "kel_em: " + conf + " line 2: script = " + (dir_ / "none.txt").string() +
           ": cannot be read\n"},
      {"a fault without a printer",
       "[machine]\nlpt2_fault = offline\n",
       {},
       2,
       "kel_em: " + conf + " line 2: lpt2_fault = offline: LPT2 has no printer to fail"},
      {"an unknown key",
       "[machine]\ncolour = red\n",
       {},
       2,
       "kel_em: " + conf + " line 2: colour is not a setting of [machine]; they are adapter, "},
      {"a bad window value",
       "[window]\nscaling = blurry\n",
       {},
       2,
       "kel_em: " + conf + " line 2: scaling = blurry: use sharp-bilinear or integer\n"},
      {"a keyboard mapping it does not know",
       "[window]\nkeyboard = azerty\n",
       {},
       2,
       "kel_em: " + conf +
           " line 2: keyboard = azerty: use typed (each key types the character "
           "its cap shows) or positional (each key types the MO5 key's character at its place)\n"},
      {"an unknown window key",
       "[window]\nzoom = 2\n",
       {},
       2,
       "kel_em: " + conf + " line 2: zoom = 2: not a setting of [window]"},
      {"no section",
       "adapter = cga\n",
       {},
       2,
       "kel_em: " + conf + " line 1: adapter comes before any section ([machine] or [window])\n"},
      {"an unknown section",
       "[sound]\n",
       {},
       2,
       "kel_em: " + conf + " line 1: unknown section [sound]"},
      {"not a setting",
       "[machine]\nadapter cga\n",
       {},
       2,
       "kel_em: " + conf + " line 2: not a setting: write key = value\n"},
      // Text only, told by the line and shown by nothing of its own.
      {"a NUL byte",
       std::string("[machine]\nadapter = cga") + '\0' + "junk\n",
       {},
       2,
       "kel_em: " + conf + " line 2: a NUL byte; the file is text\n"},
      {"a control character, which a terminal would act on",
       "[window]\nsize\x1B[2J = 800x600\n",
       {},
       2,
       "kel_em: " + conf + " line 2: a control character (1Bh); the file is text\n"},
      {"not UTF-8",
       "[machine]\nadapter = \xE9ga\n",
       {},
       2,
       "kel_em: " + conf + " line 2: not UTF-8 text\n"},
      {"a byte-order mark and CR LF",
       "\xEF\xBB\xBF[machine]\r\ndrive = " + with_client.string() + "\r\n",
       {},
       0,
       ""},
      {"CR alone at the ends of lines",
       "# old\r[machine]\rdrive = " + with_client.string() + "\r",
       {},
       0,
       ""},
      {"a key given twice",
       "[machine]\nadapter = cga\n\nadapter = ega\n",
       {},
       2,
       "kel_em: " + conf + " line 4: adapter is given twice in [machine], on lines 2 and 4\n"},
      {"words of any case, as the options are",
       "[machine]\nAdapter = EGA\nMouse = Off\ndrive = " + with_client.string() +
           "\n[window]\nscaling = Integer\n",
       {},
       0,
       ""},
      {"a window larger than a 4K display",
       "[window]\nsize = 16384x16384\n",
       {},
       2,
       "kel_em: " + conf +
           " line 2: size = 16384x16384: use auto or WIDTHxHEIGHT in pixels, such as 960x720 (at "
           "least 160x100, at most 3840x2160)\n"},
      {"an output that is the file itself",
       "[machine]\nsound_log = " + conf + "\n",
       {},
       2,
       "kel_em: " + conf + " line 2: sound_log = " + conf +
           ": the same file as the configuration file, which it would overwrite\n"},
      {"a file of more than 1 MiB",
       std::string(1 << 20, '#') + "\n",
       {},
       2,
       "kel_em: " + conf + ": larger than 1 MiB, which no configuration file is\n"},
  };
  // Without KEL_EM_DRIVE, which would win over the file's: the drive is
  // then the current directory, `drive`, where there is no kel.BAB.
  const std::vector<std::string> base;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(conf) << c.text;
    environment_ = base;
    environment_.push_back("KEL_EM_CONFIG=" + conf);
    environment_.insert(environment_.end(), c.environment.begin(), c.environment.end());
    const Process p = run({});
    EXPECT_EQ(p.status, c.status) << p.err;
    EXPECT_EQ(p.err.substr(0, c.err.size()), c.err);
    if (c.status == 2) {
      EXPECT_EQ(p.out, "");  // refused before anything ran
    }
  }

  // Without KEL_EM_CONFIG the file is $XDG_CONFIG_HOME/kel_em/kel_em.conf,
  // else ~/.config/kel_em/kel_em.conf; one that KEL_EM_CONFIG names must be
  // there.
  const fs::path xdg = dir_ / "xdg";
  fs::create_directories(xdg / "kel_em");
  std::ofstream(xdg / "kel_em" / "kel_em.conf") << "[machine]\nmouse = maybe\n";
  const fs::path home = dir_ / "home";
  fs::create_directories(home / ".config" / "kel_em");
  std::ofstream(home / ".config" / "kel_em" / "kel_em.conf") << "[machine]\nclock = fast\n";
  const struct {
    std::vector<std::string> environment;
    std::string err;
  } places[] = {
      {{"XDG_CONFIG_HOME=" + xdg.string(), "HOME=" + home.string()},
       "kel_em: " + (xdg / "kel_em" / "kel_em.conf").string() +
           " line 2: mouse = maybe: use on or off\n"},
      {{"HOME=" + home.string()},
       "kel_em: " + (home / ".config" / "kel_em" / "kel_em.conf").string() +
           " line 2: clock = fast: use virtual or real\n"},
      {{"HOME=" + home.string(), "KEL_EM_CONFIG=" + (dir_ / "none.conf").string()},
       "kel_em: KEL_EM_CONFIG=" + (dir_ / "none.conf").string() + ": no such file\n"},
  };
  for (const auto& place : places) {
    environment_ = base;
    environment_.insert(environment_.end(), place.environment.begin(), place.environment.end());
    const Process p = run({});
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.err, place.err);
  }
  // KEL_EM_CONFIG set to nothing leaves every file out.
  environment_ = base;
  environment_.insert(environment_.end(), {"HOME=" + home.string(), "KEL_EM_CONFIG="});
  EXPECT_EQ(run({}).status, 4);
}

// kel_em's own messages are in the language the locale's variables choose,
// as gettext chooses it, from the catalogue built beside it (po/fr.po): a bad
// setting's error, from the environment and from a line of the
// configuration file, in French or in English.
TEST_F(KelEmProcessTest, ItsMessagesAreInTheLanguageOfTheLocale) {
  const std::string conf = (dir_ / "kel_em.conf").string();
  std::ofstream(conf) << "[window]\nmute = on\n[machine]\nmouse = perhaps\n";
  const std::string english = "kel_em: KEL_EM_MOUSE=maybe: use on or off\n";
  const std::string french = "kel_em: KEL_EM_MOUSE=maybe : indiquez on ou off\n";
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"LANG", {"LANG=fr_FR.UTF-8"}, french},
      {"LANGUAGE over LANG", {"LANGUAGE=de:fr", "LANG=de_DE.UTF-8"}, french},
      {"LC_MESSAGES", {"LC_MESSAGES=fr_BE", "LANG=en_GB.UTF-8"}, french},
      {"no locale", {}, english},
      {"LANG=C", {"LANG=C", "LANGUAGE=fr"}, english},
      {"LC_ALL=C over LANG", {"LC_ALL=C", "LANG=fr_FR.UTF-8"}, english},
      {"English", {"LANG=en_US.UTF-8"}, english},
      {"a language without a catalogue", {"LANG=de_DE.UTF-8"}, english},
      {"LANGUAGE alone, as gettext", {"LANGUAGE=fr"}, english},
      {"the configuration file's line, in English",
       {"KEL_EM_CONFIG=" + conf, "LANG=C.UTF-8"},
       "kel_em: " + conf + " line 4: mouse = perhaps: use on or off\n"},
      {"the configuration file's line, in French",
       {"KEL_EM_CONFIG=" + conf, "LANG=fr_FR.UTF-8"},
       "kel_em: " + conf + ", ligne 4 : mouse = perhaps : indiquez on ou off\n"},
  };
  const std::vector<std::string> base = environment_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    environment_ = base;
    bool from_file = false;
    for (const std::string& e : c.environment) from_file |= e.rfind("KEL_EM_CONFIG=", 0) == 0;
    if (!from_file) environment_.push_back("KEL_EM_MOUSE=maybe");
    environment_.insert(environment_.end(), c.environment.begin(), c.environment.end());
    const Process p = run({});
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.err, c.err);
  }
}

// A script's error is said in the user's language, with the values the
// translation puts in its own order: the file, the line, the command or the
// key, and the list of the keys' names, itself translated.
TEST_F(KelEmProcessTest, AScriptsErrorsAreInTheLanguageOfTheLocale) {
  const std::string file = (dir_ / "script.txt").string();
  struct Case {
    const char* what;
    std::string text;
    std::string language;
    std::string err_start;  // what standard error starts with
  };
  const Case cases[] = {
      {"an unknown command, in French", "sync\njump 3\n", "LANG=fr_FR.UTF-8",
       "kel_em: " + file + " : ligne 2 : commande jump inconnue\n"},
      {"an unknown command, in English", "sync\njump 3\n", "LANG=C.UTF-8",
       "kel_em: " + file + ": line 2: unknown command jump\n"},
      {"wait without its time, in French", "wait\n", "LANGUAGE=fr:en",
       "kel_em: " + file + " : ligne 1 : wait prend un seul nombre de secondes, 0 ou plus\n"},
      {"a control character, in French", "key a\nsy\x1Bnc\n", "LC_MESSAGES=fr_CA",
       "kel_em: " + file + " : ligne 2 : un caract\xC3\xA8re de contr\xC3\xB4le (1Bh)\n"},
      {"an unknown key, in French", "key Esc+a\n", "LANG=fr_FR.UTF-8",
       "kel_em: " + file +
           " : ligne 1 : touche Esc+a inconnue (les touches sont Enter Esc Space Tab"},
  };
  const std::vector<std::string> base = environment_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    environment_ = base;
    if (c.language.rfind("LANGUAGE=", 0) == 0) environment_.push_back("LANG=fr_FR.UTF-8");
    environment_.push_back(c.language);
    script(c.text);
    const Process p = run({});
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.err.substr(0, c.err_start.size()), c.err_start) << p.err;
    EXPECT_EQ(p.out, "");
  }
  // The key's list ends with its modifiers, in the French sentence's order.
  environment_ = base;
  environment_.push_back("LANG=fr_FR.UTF-8");
  script("key Esc+a\n");
  const Process p = run({});
  EXPECT_NE(p.err.find(", une lettre, un chiffre ou un signe de ponctuation d'un clavier "
                       "am\xC3\xA9ricain, apr\xC3\xA8s les modificateurs Shift+ RShift+ Ctrl+ "
                       "Alt+)\n"),
            std::string::npos)
      << p.err;
}

// kel_em --help in French names every option, setting, key and command as
// it is typed, around French prose; without a locale it is the English.
TEST_F(KelEmProcessTest, TheHelpIsInTheLanguageOfTheLocale) {
  const Process english = run({"--help"});
  ASSERT_EQ(english.status, 0);
  environment_.push_back("LANG=fr_FR.UTF-8");
  const Process french = run({"--help"});
  EXPECT_EQ(french.status, 0);
  EXPECT_EQ(french.err, "");
  EXPECT_NE(french.out, english.out);
  for (const std::string& n : names_of_the_help()) {
    EXPECT_NE(french.out.find(n), std::string::npos) << n;
  }
  for (const char* prose :
       {"Usage : kel_em [/CGA | /HRC | /EGA]", "Les options de l'h\xC3\xB4te",
        "R\xC3\xA9glages de la machine", "Touches de la fen\xC3\xAAtre :", "Commandes d'un script",
        "Code de sortie : 0 le client s'est ex\xC3\xA9"
        "cut\xC3\xA9"}) {
    EXPECT_NE(french.out.find(prose), std::string::npos) << prose;
  }
  // None of the English prose is left.
  for (const char* prose : {"Usage:", "The host's options", "Machine settings",
                            "Window keys:", "Script commands", "Exit status", "(default"}) {
    EXPECT_EQ(french.out.find(prose), std::string::npos) << prose;
  }
}

}  // namespace
}  // namespace host_test
