// WORKLOAD.EXE: compiled C++ code for the processor's benchmark, the kind of
// work the disk's programs do between their service calls: tables built,
// bytes scanned and shuffled, numbers formatted. It makes no call but its
// last (it ends with the return code), so that what it costs is the
// processor's alone.
#include <cstdint>

#include "sys/program.h"

namespace {

constexpr uint16_t kBufferBytes = 8192;
constexpr int kRounds = 40;

struct WorkloadData {
  uint32_t crc_table[256] = {};
  uint8_t buffer[kBufferBytes] = {};
  char digits[kBufferBytes / 4] = {};
};

uint32_t crc_of(const WorkloadData& d, uint16_t count) {
  uint32_t crc = 0xFFFFFFFFu;
  for (uint16_t i = 0; i < count; ++i) crc = d.crc_table[(crc ^ d.buffer[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Decimal digits of each byte, as a program formats its numbers.
uint16_t format(WorkloadData& d) {
  uint16_t n = 0;
  for (uint16_t i = 0; i < kBufferBytes / 16 && n + 3u < sizeof d.digits; ++i) {
    uint8_t v = d.buffer[i];
    char text[3];
    int k = 0;
    do {
      text[k++] = char('0' + v % 10);
      v = uint8_t(v / 10);
    } while (v != 0);
    while (k > 0) d.digits[n++] = text[--k];
  }
  return n;
}

int workload_main() {
  WorkloadData& d = sys::far_data<WorkloadData>();
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    d.crc_table[i] = c;
  }
  uint32_t seed = 12345;
  uint32_t sum = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (uint16_t i = 0; i < kBufferBytes; ++i) {
      seed = seed * 1103515245u + 12345u;
      d.buffer[i] = uint8_t(seed >> 16);
    }
    // An insertion sort of the first bytes.
    for (uint16_t i = 1; i < 256; ++i) {
      const uint8_t v = d.buffer[i];
      uint16_t j = i;
      for (; j > 0 && d.buffer[j - 1] > v; --j) d.buffer[j] = d.buffer[j - 1];
      d.buffer[j] = v;
    }
    sum += crc_of(d, kBufferBytes) + format(d);
  }
  return int(sum & 0x7F);
}

}  // namespace

SYS_DEFINE_PROGRAM(kWorkload, "workload", workload_main, WorkloadData);
SYS_MAIN_PROGRAM(kWorkload)
