/*
 * Keeps lines and hands them to the sink up to a fixed limit, write_once first filtering out
 * repeated keys.
 */
#include "pc/core/log.h"

#include <cstdio>

namespace pc {

Log::Log()
    : sink_([](const std::string& line) { std::fprintf(stderr, "pc: %s\n", line.c_str()); }) {}

void Log::write(const std::string& line) {
  if (lines_.size() >= kMaxLines) {
    if (dropped_++ == 0 && sink_) {
      sink_("the machine's log is full (" + std::to_string(kMaxLines) +
            " lines): the rest is left out");
    }
    return;
  }
  lines_.push_back(line);
  if (sink_) sink_(line);
}

void Log::write_once(const std::string& key, const std::string& line) {
  if (seen_.count(key) != 0) return;
  if (seen_.size() >= kMaxKinds) {
    // The key is not remembered, so each repeat of it counts again.
    ++dropped_;
    return;
  }
  // Remembered even if write then drops the line.
  seen_.insert(key);
  write(line);
}

void Log::write_lost_output(const std::string& line) {
  ++lost_output_;
  write(line);
}

}  // namespace pc
