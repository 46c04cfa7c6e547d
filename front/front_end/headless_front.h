// No display: the machine runs on virtual time unless KEL_EM_CLOCK says
// otherwise, driven by its script alone. The script player keeps the
// machine's idle hook, so once the script is done the first wait for input
// ends the running program (input has run out), and a run never hangs.
#pragma once

#include "front/front_end/front_end.h"

namespace front {

class HeadlessFront final : public FrontEnd {
 public:
  pc::ClockKind default_clock() const override { return pc::ClockKind::kVirtual; }
  bool open(pc::Machine&, const std::string&, std::ostream&, std::string*) override { return true; }
  void start(ScriptPlayer&) override {}
  void sound(const pc::SoundEvent&) override {}
};

}  // namespace front
