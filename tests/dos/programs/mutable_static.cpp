// A program with a mutable static outside its far data: the DOS build's
// linker script must refuse it (tests/dos/CMakeLists.txt checks that it does).
#include "sys/program.h"

namespace {

int g_counter;

struct Data {};

int main_function() {
  return ++g_counter;
}

}  // namespace

SYS_DEFINE_PROGRAM(kMutableStatic, "mutable static", &main_function, Data);
SYS_MAIN_PROGRAM(kMutableStatic)
