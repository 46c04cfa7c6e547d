// kel_em: the simulated PC with the emulation host as its first DOS program.
// The host's arguments are the process's arguments; its DOS environment is
// the process's environment; the machine's settings come from KEL_EM_*
// variables (front/runner/runner.h).
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "front/runner/runner.h"
#include "host/shell/host_main.h"

extern char** environ;

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  return front::run_machine({&kKelEmHost, "KEL_EM.EXE"}, arguments, environment, std::getenv,
                            std::cout, std::cerr);
}
