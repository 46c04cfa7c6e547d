// Environment blocks: "NAME=value" strings, each ended by a zero byte, the
// whole ended by a second zero; after them DOS 3 puts the word 1 and the
// program's full path, so that a program can find its own file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/core/memory.h"

namespace pc::dos::environment {

// DOS refuses an environment whose strings do not end within 32 KiB.
constexpr uint32_t kEnvironmentMaxBytes = 0x8000;

// The strings part of a block built from `strings`; with none it is the
// bare double zero DOS finds in an empty environment.
std::vector<uint8_t> from_strings(const std::vector<std::string>& strings);

// The strings part of the block at `segment`, up to and including the double
// zero, found as DOS finds it; nothing when there is none within 32 KiB.
std::optional<std::vector<uint8_t>> read_strings(Memory& memory, uint16_t segment);

// The whole block a program gets.
std::vector<uint8_t> for_program(std::vector<uint8_t> strings, const std::string& program_path);

}  // namespace pc::dos::environment
