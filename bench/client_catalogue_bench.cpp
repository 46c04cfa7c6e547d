// The whole headless catalogue run: kel_em's host starts the catalogue (a
// child process, a DOS program on the processor, or code of the process), the
// catalogue draws its menu, one key moves the highlight, Escape clears the
// screen and ends, the host restores the machine and ends. Milliseconds of
// wall time per run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "client/catalogue/catalogue_program.h"
#include "front/runner/runner.h"
#include "host/shell/host_main.h"

namespace {

namespace fs = std::filesystem;

const char* const kAdapters[] = {"vga", "ega", "cga", "hercules"};

// A drive directory with the script of the run; gone with the object.
class RunDirectory {
 public:
  RunDirectory() {
    dir_ = fs::temp_directory_path() / ("client_bench_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "script.txt") << "sync\nkey Right\nsync\nkey Esc\n";
  }
  ~RunDirectory() { fs::remove_all(dir_); }
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;

  const fs::path& path() const { return dir_; }

  int run(const char* adapter, const std::vector<front::BuiltinProgram>& builtins) {
    const std::map<std::string, std::string> env = {
        {"KEL_EM_DRIVE", dir_.string()},
        {"KEL_EM_SCRIPT", (dir_ / "script.txt").string()},
        {"KEL_EM_ADAPTER", adapter},
        {"KEL_EM_NATIVE_PROGRAMS", "on"}};
    std::ostringstream out, err;
    return front::run_machine(
        {&kKelEmHost, "KEL_EM.EXE"}, {}, {},
        [&env](const char* name) -> const char* {
          const auto it = env.find(name);
          return it == env.end() ? nullptr : it->second.c_str();
        },
        out, err, builtins);
  }

 private:
  fs::path dir_;
};

// The program file kel.BAB as it is installed, run as a child process.
void BM_CatalogueRunAsChildProcess(benchmark::State& state) {
  const char* adapter = kAdapters[state.range(0)];
  RunDirectory dir;
  fs::copy_file(KEL_CATALOGUE_PATH, dir.path() / "kel.BAB");
  for (auto _ : state) {
    if (dir.run(adapter, {}) != 0) state.SkipWithError("the run failed");
  }
  state.SetLabel(adapter);
}
BENCHMARK(BM_CatalogueRunAsChildProcess)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

#ifdef KEL_CATALOGUE_DOS_PATH
// The DOS build of kel.BAB, the disk's, run on the machine's processor.
void BM_CatalogueRunOnTheProcessor(benchmark::State& state) {
  const char* adapter = kAdapters[state.range(0)];
  RunDirectory dir;
  fs::copy_file(KEL_CATALOGUE_DOS_PATH, dir.path() / "kel.BAB");
  for (auto _ : state) {
    if (dir.run(adapter, {}) != 0) state.SkipWithError("the run failed");
  }
  state.SetLabel(adapter);
}
BENCHMARK(BM_CatalogueRunOnTheProcessor)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
#endif

// The catalogue linked into the machine's own process: the same run without
// the child process and its link.
void BM_CatalogueRunInProcess(benchmark::State& state) {
  const char* adapter = kAdapters[state.range(0)];
  RunDirectory dir;
  std::ofstream(dir.path() / "kel.BAB") << "in-process catalogue";
  const front::BuiltinProgram catalogue{"kel.BAB", &client::kKelCatalogue, {}};
  for (auto _ : state) {
    if (dir.run(adapter, {catalogue}) != 0) state.SkipWithError("the run failed");
  }
  state.SetLabel(adapter);
}
BENCHMARK(BM_CatalogueRunInProcess)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
