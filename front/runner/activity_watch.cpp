#include "front/runner/activity_watch.h"

namespace front {

namespace {

// The host's client is the first program EXEC starts; the programs it
// starts run one deeper.
constexpr int kClientDepth = 1;

// A program that ends by an exception (the run is ended from outside) is
// no longer running all the same.
class Running {
 public:
  explicit Running(int& count) : count_(count) { ++count_; }
  ~Running() { --count_; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  int& count_;
};

}  // namespace

pc::LaunchResult ActivityWatch::run(const std::string& host_path, uint16_t psp_segment,
                                    uint16_t block_paragraphs) {
  pc::LaunchResult result;
  {
    const Running running(running_);
    result = inner_.run(host_path, psp_segment, block_paragraphs);
  }
  // A launcher's DOS error is EXEC's, which the failure listener hears.
  if (running_ == kClientDepth && result.dos_error == 0) activity_ended_ = true;
  return result;
}

void ActivityWatch::exec_failed() {
  if (running_ == kClientDepth) activity_ended_ = true;
}

bool ActivityWatch::take_activity_ended() {
  const bool ended = activity_ended_;
  activity_ended_ = false;
  return ended;
}

}  // namespace front
