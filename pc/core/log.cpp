#include "pc/core/log.h"

#include <cstdio>

namespace pc {

Log::Log()
    : sink_([](const std::string& line) { std::fprintf(stderr, "pc: %s\n", line.c_str()); }) {}

void Log::write(const std::string& line) {
  lines_.push_back(line);
  if (sink_) sink_(line);
}

void Log::write_once(const std::string& key, const std::string& line) {
  if (seen_.insert(key).second) write(line);
}

}  // namespace pc
