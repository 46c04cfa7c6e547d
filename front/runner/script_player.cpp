#include "front/runner/script_player.h"

#include "front/i18n/tr.h"
#include "front/png/png_writer.h"
#include "pc/devices/mouse.h"
#include "pc/input/keyboard.h"
#include "pc/video/video_adapter.h"

namespace front {

using Kind = ScriptCommand::Kind;

namespace {
// A key of a script is held and let go as a person's is: what comes after
// it comes this much machine time later, so that the work a key starts (a
// hard copy that asks for the shift state) sees its own chord, not the next
// key's.
constexpr int64_t kKeyGapNs = 40'000'000;
}  // namespace

ScriptPlayer::ScriptPlayer(pc::ProgramRuntime& runtime, Script script, std::ostream& errors)
    : runtime_(runtime), machine_(runtime.machine()), script_(std::move(script)), errors_(errors) {}

void ScriptPlayer::start() {
  machine_.set_idle_hook([this](pc::IdleReason reason) { on_idle(reason); });
  runtime_.set_program_end_hook([this] {
    // "sync" also ends when the program it waited for has ended.
    if (waiting_for_sync_) {
      waiting_for_sync_ = false;
      play();
    }
  });
  play();
}

void ScriptPlayer::play() {
  while (next_ < script_.commands.size()) {
    const ScriptCommand& c = script_.commands[next_++];
    if (c.kind == Kind::kSync) {
      waiting_for_sync_ = true;
      return;
    }
    if (c.kind == Kind::kWait) {
      wait_for(c.duration_ns);
      return;
    }
    run_command(c);
    const bool a_key = c.kind == Kind::kKey || c.kind == Kind::kKeyDown || c.kind == Kind::kKeyUp;
    if (a_key && next_ < script_.commands.size()) {
      wait_for(kKeyGapNs);
      return;
    }
  }
}

void ScriptPlayer::wait_for(int64_t duration_ns) {
  waiting_for_time_ = true;
  machine_.scheduler().at(machine_.clock().now_ns() + duration_ns, [this] {
    waiting_for_time_ = false;
    play();
  });
}

void ScriptPlayer::on_idle(pc::IdleReason reason) {
  if (reason != pc::IdleReason::kInput) return;
  if (failed_) pc::end_running_program(0);
  if (waiting_for_sync_) {
    // Cleared before play(), which may reach another sync and set the flag again.
    waiting_for_sync_ = false;
    play();
    return;
  }
  // Waiting for input during a timed wait does not mean that input has run out: the scheduled
  // callback will still play the rest.
  if (waiting_for_time_ || next_ < script_.commands.size()) return;
  // The script is done and the program waits for input that will never come.
  ran_out_ = true;
  pc::end_running_program(0);
}

void ScriptPlayer::run_command(const ScriptCommand& c) {
  switch (c.kind) {
    case Kind::kKey:
      machine_.keyboard().tap(c.key, c.shifts);
      break;
    case Kind::kKeyDown:
      machine_.keyboard().press(c.key, c.shifts);
      break;
    case Kind::kKeyUp:
      machine_.keyboard().release(c.key);
      if (c.shifts != 0) machine_.keyboard().set_shifts(0);
      break;
    case Kind::kType:
      for (const ScriptCommand::Typed& t : c.typed) {
        if (t.is_key) {
          machine_.keyboard().tap(t.key, t.shifts);
        } else {
          machine_.keyboard().type(t.cp437);
        }
      }
      break;
    case Kind::kMouse:
      machine_.mouse().move_to(c.x, c.y);
      break;
    case Kind::kPress:
      machine_.mouse().press(pc::Mouse::Button(c.button));
      break;
    case Kind::kRelease:
      machine_.mouse().release(pc::Mouse::Button(c.button));
      break;
    case Kind::kClick:
      machine_.mouse().press(pc::Mouse::Button(c.button));
      machine_.mouse().release(pc::Mouse::Button(c.button));
      break;
    case Kind::kShot: {
      pc::Picture picture;
      machine_.video().render(picture);
      std::string error;
      if (!write_png(picture, c.file, &error)) {
        // TRANSLATORS: the number of the script's line, then why its
        // screenshot could not be written.
        errors_ << "kel_em: " << tr("script line %s: %s; the run is ended", c.line, error) << "\n";
        failed_ = true;
        next_ = script_.commands.size();
      }
      break;
    }
    case Kind::kWait:
    case Kind::kSync:
      break;
  }
}

}  // namespace front
