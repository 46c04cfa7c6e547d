// The leak checker of a sanitizer build and the system's libraries. The
// libraries SDL uses for the display and for D-Bus keep allocations to the
// end of the process, which is no leak of ours; and SDL unloads the X and
// OpenGL drivers it opened when it ends, after which the checker cannot
// name their frames (an "unknown module"), so nothing could tell them
// apart from ours. Linked into kel_em and the window's tests in a sanitizer
// build only.
#include <cstddef>

// A library once loaded stays loaded (the process ends soon after SDL does),
// so that its frames keep their names. The executable's definition comes
// before the C library's for every library of the process.
extern "C" int dlclose(void*) {
  return 0;
}

// What belongs to the system's libraries, by library: D-Bus keeps its
// connection's buffers to the end. A leak of ours is still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

// Without the table of suppressions used at the end, which would join the
// messages on standard error.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
