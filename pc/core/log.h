// The machine's log: warnings of things the simulated PC does not model, each
// kind reported once, and reports of machine faults.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pc {

class Log {
 public:
  using Sink = std::function<void(const std::string& line)>;

  Log();

  // Every line goes to the sink (standard error unless replaced) and is kept.
  void write(const std::string& line);
  // Writes the line only the first time `key` is seen.
  void write_once(const std::string& key, const std::string& line);

  void set_sink(Sink sink) { sink_ = std::move(sink); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  Sink sink_;
  std::set<std::string> seen_;
  std::vector<std::string> lines_;
};

}  // namespace pc
