// The machine's 1 MiB of memory as a process maps it, the machine's own and a
// child program's alike: between guard areas that no access may touch, 64 KiB
// before it and 68 KiB after it. A program reaches its far data and the
// planes through native pointers with 16-bit offsets that a client can
// change; any such access that leaves the memory then faults at once instead
// of reaching what lies beside it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sys::link {

constexpr size_t kMachineMemoryBytes = 0x100000;
constexpr size_t kGuardBefore = 0x10000;
constexpr size_t kGuardAfter = 0x11000;

// The shared memory object `fd` mapped read-write between its guards; null
// on failure.
uint8_t* map_machine_memory(int fd);
void unmap_machine_memory(uint8_t* memory);

}  // namespace sys::link
