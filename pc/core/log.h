// The machine's log: warnings of things the simulated PC does not model, each
// kind reported once, reports of machine faults, and of output the machine
// could not deliver (a printer's file, a sound log), which the run's exit
// status then shows.
//
// It is bounded whatever a program does: at most kMaxLines lines are kept and
// written, the rest counted; at most kMaxKinds kinds are remembered for
// write_once, further kinds are left out.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pc {

class Log {
 public:
  using Sink = std::function<void(const std::string& line)>;
  static constexpr size_t kMaxLines = 1000;
  static constexpr size_t kMaxKinds = 4096;

  Log();

  // Every line goes to the sink (standard error unless replaced) and is kept.
  void write(const std::string& line);
  // Writes the line only the first time `key` is seen.
  void write_once(const std::string& key, const std::string& line);
  // A line about output that was lost.
  void write_lost_output(const std::string& line);

  void set_sink(Sink sink) { sink_ = std::move(sink); }
  const std::vector<std::string>& lines() const { return lines_; }
  // Lines that did not fit.
  size_t dropped() const { return dropped_; }
  // How many times output was lost.
  size_t lost_output() const { return lost_output_; }

 private:
  Sink sink_;
  std::set<std::string> seen_;
  std::vector<std::string> lines_;
  size_t dropped_ = 0;
  size_t lost_output_ = 0;
};

}  // namespace pc
