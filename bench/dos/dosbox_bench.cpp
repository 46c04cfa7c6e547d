// The catalogue run on the DOS build in DOSBox beside the same run of kel_em
// (a process each, keys Space, the four arrows and Escape): with the native
// build of the catalogue, with its DOS build on kel_em's processor (the
// disk kel_em runs), and with the DOS build of the host on the processor
// too; and DOSBox starting and ending with nothing to run, the part of the
// DOSBox time that is not the program's. The ratio of the DOSBox run to
// kel_em's with the DOS build is the time DOSBox's PC takes over the
// simulated one's for the same program files.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// DOSBox's machine setting, then the KEL_EM_ADAPTER value for the same card in the native run. The
// benchmark argument is the row, so DenseRange(0, 3) has to match the four rows.
const char* const kMachines[][2] = {
    {"vgaonly", "vga"}, {"ega", "ega"}, {"cga", "cga"}, {"hercules", "hercules"}};

// Runs a program in `dir` with `env` added to the inherited environment and its output discarded,
// and waits for it. Returns its exit code, or -1 when a signal ended it; 126 means the setup in
// the child failed, 127 that execv did.
int run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const fs::path& dir) {
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    // putenv keeps the pointer itself, so the strings must live until execv; `env` does.
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    if (freopen("/dev/null", "w", stdout) == nullptr ||
        freopen("/dev/null", "w", stderr) == nullptr) {
      _exit(126);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execv searches no PATH and comes back only on failure; a relative args[0] would be resolved
    // from `dir`, after the chdir.
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A scratch directory named by process id, emptied first and removed with the object. Its
// subdirectory c serves as the DOS drive, while the configuration and the key script stay outside
// it.
class Directory {
 public:
  Directory() {
    path_ = fs::temp_directory_path() / ("dosbox_bench_" + std::to_string(getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_ / "c");
  }
  ~Directory() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The `lines` run from the autoexec section once drive C is mounted and current; the closing exit
// ends DOSBox, which run() is waiting for.
void write_conf(const fs::path& dir, const char* machine, const std::vector<std::string>& lines) {
  std::ofstream conf(dir / "dosbox.conf");
  conf << "[sdl]\noutput=surface\n[dosbox]\nmachine=" << machine << "\nmemsize=4\n"
       << "[cpu]\ncore=normal\ncputype=386\ncycles=max\n"
       << "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
       << "[autoexec]\nmount c \"" << (dir / "c").string() << "\"\nc:\n";
  for (const std::string& l : lines) conf << l << "\n";
  conf << "exit\n";
}

int run_dosbox(const fs::path& dir) {
  // SDL's dummy drivers let DOSBox run without a display or a sound device.
  return run({DOSBOX_PATH, "-conf", (dir / "dosbox.conf").string(), "-noconsole"},
             {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, dir);
}

void BM_CatalogueInDosBox(benchmark::State& state) {
  const char* machine = kMachines[state.range(0)][0];
  Directory dir;
  for (const char* file : {KEL_EM_DOS_PATH, KEL_CATALOGUE_DOS_PATH, STUFFKEY_PATH}) {
    fs::copy_file(file, dir.path() / "c" / fs::path(file).filename());
  }
  // The key codes have the scan code in the high byte and the character in the low one: 3920 is
  // Space. They follow the order of the native run's script, and STUFFKEY comes before KEL_EM so
  // that they are queued first.
  write_conf(dir.path(), machine, {"STUFFKEY 3920 4D00 5000 4B00 4800 011B", "KEL_EM"});
  for (auto _ : state) {
    if (run_dosbox(dir.path()) != 0) state.SkipWithError("DOSBox failed");
  }
  state.SetLabel(machine);
}
// The work happens in a child process, which this process's CPU time would miss, hence real time.
BENCHMARK(BM_CatalogueInDosBox)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_DosBoxAlone(benchmark::State& state) {
  Directory dir;
  write_conf(dir.path(), "vgaonly", {});
  for (auto _ : state) {
    if (run_dosbox(dir.path()) != 0) state.SkipWithError("DOSBox failed");
  }
}
BENCHMARK(BM_DosBoxAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// kel_em with this catalogue file and these settings besides.
void catalogue_in_kel_em(benchmark::State& state, const char* catalogue,
                         const std::vector<std::string>& settings) {
  const char* adapter = kMachines[state.range(0)][1];
  Directory dir;
  fs::copy_file(catalogue, dir.path() / "c" / "kel.BAB");
  std::ofstream(dir.path() / "script.txt")
      << "key Space\nkey Right\nkey Down\nkey Left\nkey Up\nkey Esc\n";
  std::vector<std::string> env = {
      std::string("KEL_EM_ADAPTER=") + adapter, "KEL_EM_DRIVE=" + (dir.path() / "c").string(),
      "KEL_EM_DISPLAY=headless", "KEL_EM_SCRIPT=" + (dir.path() / "script.txt").string()};
  env.insert(env.end(), settings.begin(), settings.end());
  for (auto _ : state) {
    if (run({KEL_EM_PATH}, env, dir.path()) != 0) state.SkipWithError("kel_em failed");
  }
  state.SetLabel(adapter);
}

void BM_CatalogueNative(benchmark::State& state) {
  catalogue_in_kel_em(state, KEL_CATALOGUE_PATH, {"KEL_EM_NATIVE_PROGRAMS=on"});
}
BENCHMARK(BM_CatalogueNative)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_CatalogueDosOnTheProcessor(benchmark::State& state) {
  catalogue_in_kel_em(state, KEL_CATALOGUE_DOS_PATH, {});
}
BENCHMARK(BM_CatalogueDosOnTheProcessor)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_CatalogueAndHostDosOnTheProcessor(benchmark::State& state) {
  catalogue_in_kel_em(state, KEL_CATALOGUE_DOS_PATH,
                      {std::string("KEL_EM_HOST=") + KEL_EM_DOS_PATH});
}
BENCHMARK(BM_CatalogueAndHostDosOnTheProcessor)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
