// What shows a run of the machine to a person, or to nobody: the headless
// front end or the desktop window, one per run (front_end_choice.h picks it).
//
// A front end is chosen before the machine exists, since the machine's clock
// depends on it, and opened on the machine once it does.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "front/runner/output_folder.h"
#include "pc/devices/speaker.h"
#include "pc/machine.h"

namespace front {

class ScriptPlayer;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // The machine's clock when KEL_EM_CLOCK does not name one.
  virtual pc::ClockKind default_clock() const = 0;
  // Whether the catalogue comes back when an activity has ended, when
  // KEL_EM_RETURN_TO_CATALOGUE does not say: where someone plays, not where
  // a script checks a run.
  virtual bool default_return_to_catalogue() const { return false; }
  // Opens on `machine`, whose first program is `program` (its DOS name);
  // what goes wrong later is reported on `errors`. False when it cannot
  // open, with *error saying why as kel_em reports a setting's error.
  virtual bool open(pc::Machine& machine, const std::string& program, std::ostream& errors,
                    std::string* error) = 0;
  // Starts showing the run once `player` has started. The front end says
  // what the end of the script means: it may take the machine's idle hook
  // over and call the player's from its own.
  virtual void start(ScriptPlayer& player) = 0;
  // The speaker's frequency from the event's machine time on, 0 for
  // silence.
  virtual void sound(const pc::SoundEvent& e) = 0;
  // Whether the person in front of it ended the run (its programs were then
  // ended from outside).
  virtual bool ended_the_run() const { return false; }
  // Called every few milliseconds while a program keeps the machine without
  // waiting for input: the front end stays alive (a window answers its
  // events and shows the picture).
  virtual void keep_alive() {}
  // How long, in all, the person in front of it has held the machine paused.
  virtual std::chrono::steady_clock::duration time_paused() const { return {}; }
  // Where the front end learns the file name of the program running now.
  virtual void set_program_source(std::function<std::string()>) {}
  // What kel_em tells the person in front of it besides standard error (a
  // program that could not be started: which file, where): a window shows
  // it over the picture.
  virtual void tell(const std::string&) {}
  // Where the front end's own files go (screenshots, recordings), before it
  // opens.
  virtual void set_output_folder(const OutputFolder&) {}
};

}  // namespace front
