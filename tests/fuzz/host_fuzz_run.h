// kel_em's host for one fuzz input, in-process as the host tests run it
// (tests/support/host_rig.h): a fresh headless machine on virtual time, the
// host as its first program, and the harness's code as the client kel.BAB.
// Nothing ends the run when a program waits for input (the client never
// waits for ever), and the host's printer, if it has one, keeps nothing, so
// that a hard copy costs no more than its bytes.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "front/runner/runner.h"
#include "host/shell/host_main.h"
#include "pc/devices/printer.h"
#include "pc/devices/printer_fault.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "service_storm.h"

namespace host_fuzz {

struct HostSetup {
  const char* adapter = "vga";  // KEL_EM_ADAPTER
  std::vector<std::string> options;
  bool mouse = true;
  size_t printer_port = 0;  // 0..2: LPT1, /LPT2, /LPT3
  bool printer = true;      // a printer on that port
  pc::PrinterFault fault;
};

// A setup from three bytes of an input: the adapter (VGA, EGA, CGA,
// Hercules, and VGA or EGA used as a CGA by /CGA), the host's options and
// the machine's mouse, and the printer on the host's port.
inline HostSetup setup_from(uint8_t adapter, uint8_t options, uint8_t printer) {
  static const char* const kAdapters[] = {"vga", "ega", "cga", "hercules", "vga", "ega"};
  HostSetup s;
  const unsigned a = adapter % 6;
  s.adapter = kAdapters[a];
  if (a >= 4) s.options.push_back("/CGA");
  if ((options & 0x01) != 0) s.options.push_back("/B");
  if ((options & 0x02) != 0) s.options.push_back("/NB");
  if ((options & 0x04) != 0) s.options.push_back("/NM");
  if ((options & 0x08) != 0) s.options.push_back("/Q");
  s.printer_port = (options >> 4 & 3) % 3;
  if (s.printer_port != 0) s.options.push_back(s.printer_port == 1 ? "/LPT2" : "/LPT3");
  s.mouse = (options & 0x40) == 0;
  // Failing after some bytes (fewer than a hard copy takes, mostly), out of
  // paper, busy for ever, off line, healthy for one hard copy of double size
  // (the longest call of all; so that an input's time stays bounded, the
  // printer then fails), or no printer at all.
  using Fault = pc::PrinterFault;
  constexpr uint32_t kDoubleHardCopy = 40 * 2 * (4 + 400 + 2) + 6;
  static const Fault::Kind kKinds[16] = {
      Fault::kError, Fault::kError,   Fault::kError,    Fault::kError,
      Fault::kError, Fault::kError,   Fault::kError,    Fault::kError,
      Fault::kError, Fault::kError,   Fault::kPaperOut, Fault::kPaperOut,
      Fault::kBusy,  Fault::kOffLine, Fault::kNone,     Fault::kNone};
  const unsigned kind = printer & 15;
  s.printer = kind != 15;
  s.fault = kKinds[kind] == Fault::kNone ? Fault{Fault::kError, kDoubleHardCopy}
                                         : Fault{kKinds[kind], uint32_t(printer >> 4) * 128};
  return s;
}

// Runs the host with `client` as kel.BAB. Traps when the host does not end
// with status 0 or the client did not run to its end.
inline void run_host(const HostSetup& setup, const std::function<void(pc::Machine&)>& client) {
  namespace fs = std::filesystem;
  static const std::string drive = [] {
    const fs::path d = fs::temp_directory_path() / ("host_fuzz_" + std::to_string(getpid()));
    fs::create_directories(d);
    std::ofstream(d / "kel.BAB") << "in-process client";
    return d.string();
  }();
  pc::Machine* machine = nullptr;
  bool finished = false;
  const std::vector<front::BuiltinProgram> builtins = {{"kel.BAB", nullptr, [&] {
                                                          client(*machine);
                                                          finished = true;
                                                          return 0;
                                                        }}};
  front::RunObserver observer;
  observer.before = [&](pc::ProgramRuntime& r) {
    machine = &r.machine();
    machine->set_idle_hook([](pc::IdleReason) {});
    pc::Printer& printer = machine->printer(setup.printer_port);
    printer.attach(setup.printer ? std::make_unique<host_test::NoPaper>() : nullptr);
    printer.set_fault(setup.fault);
  };
  observer.after = [](pc::ProgramRuntime& r) { host_test::lift_guards(r.machine()); };
  const auto getenv = [&](const char* name) -> const char* {
    const std::string n = name;
    if (n == "KEL_EM_DRIVE") return drive.c_str();
    if (n == "KEL_EM_ADAPTER") return setup.adapter;
    if (n == "KEL_EM_DISPLAY") return "headless";
    if (n == "KEL_EM_MOUSE") return setup.mouse ? "on" : "off";
    return nullptr;
  };
  std::ostringstream out, err;
  const int status = front::run_machine({&kKelEmHost, "KEL_EM.EXE"}, setup.options, {}, getenv, out,
                                        err, builtins, observer);
  if (status != 0 || !finished) {
    std::fprintf(stderr, "the run ended with status %d%s:\n%s\n", status,
                 finished ? "" : " before the client's end", err.str().c_str());
    __builtin_trap();
  }
}

// What the harnesses do with a failed check.
inline void check(const std::string& problem) {
  if (problem.empty()) return;
  std::fprintf(stderr, "%s\n", problem.c_str());
  __builtin_trap();
}

// One input of a harness whose client is a storm (service_storm.h): the
// setup from the input's first three bytes, service 10 with `enter_al`,
// then steps of `mix` made of the bytes from `first` on, and the checks at
// the end.
inline void run_storm(const uint8_t* data, size_t size, size_t first, uint8_t enter_al,
                      host_test::Mix mix) {
  run_host(setup_from(data[0], data[1], data[2]), [&](pc::Machine& m) {
    host_test::ServiceStorm storm(m);
    host_test::InputBytes bytes(data + first, size - first);
    check(storm.begin(enter_al));
    while (!bytes.empty()) check(storm.step(bytes, mix));
    check(storm.finish());
  });
}

}  // namespace host_fuzz
