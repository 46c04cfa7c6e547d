// The real host on a headless machine, in the machine's process, with a
// client of benchmark code that calls its services through INT 61h, as a
// client pays for them.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "front/runner/runner.h"
#include "host/shell/host_main.h"
#include "sys/machine.h"

namespace host_bench {

// `adapter` is the host's number for it: 4, 7 or 13.
inline const char* adapter_name(int64_t adapter) {
  switch (adapter) {
    case 4:
      return "cga";
    case 7:
      return "hercules";
    default:
      return "ega";
  }
}

inline sys::Regs call_service(uint8_t code, sys::Regs r = {}) {
  r.ah() = code;
  sys::int86(0x61, r);
  return r;
}

// Runs the host on the adapter with `body` as its client, after service 10.
inline void run_host(int64_t adapter, const std::function<void()>& body) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("host_service_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "kel.BAB") << "in-process client";
  const std::map<std::string, std::string> env = {{"KEL_EM_ADAPTER", adapter_name(adapter)},
                                                  {"KEL_EM_DRIVE", dir.string()}};
  const std::vector<front::BuiltinProgram> builtins = {{"kel.BAB", nullptr, [&] {
                                                          call_service(10);
                                                          body();
                                                          return 0;
                                                        }}};
  std::ostringstream out, err;
  front::run_machine(
      {&kKelEmHost, "KEL_EM.EXE"}, {}, {},
      [&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
      },
      out, err, builtins);
  fs::remove_all(dir);
}

}  // namespace host_bench
