// A two-button serial mouse on COM1: front ends and scripts give it moves and
// button changes, which it reports on IRQ 4 to the driver that listens
// (pc/bios/mouse_driver.h). Moves are absolute positions in the driver's
// coordinates; a window front end maps the picture's points there with
// mouse_point_of_picture() (mouse_mapping.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace pc {

class Pic;

// A point in the driver's coordinates.
struct MousePoint {
  int16_t x = 0;
  int16_t y = 0;
  friend bool operator==(MousePoint, MousePoint) = default;
};

struct MouseReport {
  enum Kind : unsigned char { kMove, kPress, kRelease };
  enum Button : unsigned char { kLeft = 0, kRight = 1 };
  Kind kind = kMove;
  int x = 0;
  int y = 0;
  Button button = kLeft;
};

class Mouse {
 public:
  using Button = MouseReport::Button;
  static constexpr Button kLeft = MouseReport::kLeft;
  static constexpr Button kRight = MouseReport::kRight;
  static constexpr unsigned kIrq = 4;  // COM1's line
  // Positions are pixels of the MO5 screen, whatever the adapter.
  static constexpr int16_t kScreenWidth = 320;
  static constexpr int16_t kScreenHeight = 200;

  explicit Mouse(Pic& pic) : pic_(pic) {}

  // Input. Until a driver listens, nobody would take a report (and IRQ 4's
  // vector would be the BIOS's, which sends no end of interrupt): input is
  // then ignored.
  void move_to(int x, int y);
  void press(Button button);
  void release(Button button);
  // Reports made and not yet taken by the driver.
  std::size_t pending() const { return reports_.size(); }

  // For the driver: from now on reports raise IRQ 4.
  void listen() { listened_ = true; }
  // The oldest report, taken; the next one raises IRQ 4 again.
  std::optional<MouseReport> take();

 private:
  void report(const MouseReport& r);

  Pic& pic_;
  bool listened_ = false;
  std::deque<MouseReport> reports_;
};

}  // namespace pc
