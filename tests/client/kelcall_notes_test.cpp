// Notes as the real kel_em plays them for kelcall: the frequency and the
// duration that KEL_EM_SOUND_LOG records on the virtual clock, for the
// octave rule's edge cases, a rest, the parameters all 0 and the shortest
// note.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "kel_em_run.h"
#include "tests/support/case_name.h"
#include "tests/support/mo5_notes.h"
#include "tests/support/screen_rig.h"
#include "tests/support/sound_log.h"

namespace client_test {
namespace {

using test_support::heard;
using test_support::LoggedSound;
using test_support::Note;
using test_support::PrintTo;
using test_support::read_sound_log;

// The lines of service 22 that set the octave value, the note length and
// the tempo.
std::string parameters(unsigned octave, unsigned tempo, unsigned length) {
  return "call 22 CX=2 SI=" + std::to_string(octave) +
         "\ncall 22 CX=4 SI=" + std::to_string(length) +
         "\ncall 22 CX=5 SI=" + std::to_string(tempo) + "\n";
}

std::string note(unsigned code) {
  return "call 24 AL=" + std::to_string(code) + "\n";
}

// A 2 ms A of octave 4 before and after the note under test, so that a rest
// shows as the time between them.
const std::string kMarker = parameters(4, 1, 1) + note(':');

// With interrupts at every access (the test command's second run) each
// access takes a little machine time.
constexpr double kSlackMs = 0.05;

class KelcallNotes : public ::testing::TestWithParam<Note> {
 protected:
  KelEmDrive drive_{"kelcall_notes_test", KELCALL_PATH};
};

TEST_P(KelcallNotes, SoundForTheirDurationInTheSoundLog) {
  const Note& n = GetParam();
  drive_.write("KELCALL.TXT",
               kMarker + parameters(n.octave, n.tempo, n.length) + note(n.code) + kMarker);
  ASSERT_EQ(drive_.run(host_test::kVga, "",
                       {"KEL_EM_SOUND_LOG=" + (drive_.dir() / "sound.log").string()}),
            0)
      << drive_.read("stderr");
  const std::vector<LoggedSound> log = read_sound_log(drive_.read("sound.log"));
  ASSERT_EQ(log.size(), n.hz == 0 ? 4u : 6u) << drive_.read("sound.log");
  EXPECT_EQ(log[0].hz, heard(440));
  EXPECT_NEAR(log[1].ms - log[0].ms, 2, kSlackMs);
  EXPECT_EQ(log[1].hz, 0u);
  const LoggedSound& after = log[log.size() - 2];
  EXPECT_EQ(after.hz, heard(440));
  if (n.hz == 0) {
    EXPECT_NEAR(after.ms - log[1].ms, n.ms, kSlackMs) << "the rest between the markers";
    return;
  }
  EXPECT_EQ(log[2].hz, heard(n.hz));
  EXPECT_NEAR(log[2].ms, log[1].ms, kSlackMs);
  EXPECT_EQ(log[3].hz, 0u);
  EXPECT_NEAR(log[3].ms - log[2].ms, n.ms, kSlackMs);
  EXPECT_NEAR(after.ms, log[3].ms, kSlackMs);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, KelcallNotes,
    ::testing::ValuesIn(test_support::notes_for(test_support::kThroughKelcall)),
    test_support::CaseName());

// Before the client sets them the note parameters are all 0: the first note
// starts and stops at once, at the pitch of octave value 1.
TEST(KelcallFirstNote, WithTheParametersAll0StartsAndStopsAtOnce) {
  KelEmDrive drive("kelcall_notes_test", KELCALL_PATH);
  drive.write("KELCALL.TXT", note(':') + kMarker);
  ASSERT_EQ(
      drive.run(host_test::kEga, "", {"KEL_EM_SOUND_LOG=" + (drive.dir() / "sound.log").string()}),
      0)
      << drive.read("stderr");
  const std::vector<LoggedSound> log = read_sound_log(drive.read("sound.log"));
  ASSERT_EQ(log.size(), 4u) << drive.read("sound.log");
  EXPECT_EQ(log[0].hz, heard(1760));
  EXPECT_EQ(log[1].hz, 0u);
  EXPECT_NEAR(log[1].ms, log[0].ms, kSlackMs);
  EXPECT_EQ(log[2].hz, heard(440));
}

}  // namespace
}  // namespace client_test

namespace client_test {
namespace {

// On the real clock, the window's, a note takes its time as the speaker
// plays it.
TEST(KelcallNotesInRealTime, LastTheirTimeOnTheClock) {
  KelEmDrive drive("kelcall_notes_test", KELCALL_PATH);
  drive.write("KELCALL.TXT", parameters(4, 96, 1) + note(':') + note('5'));  // 200 ms each
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(
      drive.run(host_test::kVga, "",
                {"KEL_EM_CLOCK=real", "KEL_EM_SOUND_LOG=" + (drive.dir() / "sound.log").string()}),
      0)
      << drive.read("stderr");
  const double wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const std::vector<LoggedSound> log = read_sound_log(drive.read("sound.log"));
  ASSERT_EQ(log.size(), 4u) << drive.read("sound.log");
  EXPECT_EQ(log[0].hz, heard(440));
  EXPECT_EQ(log[1].hz, 0u);
  EXPECT_EQ(log[2].hz, heard(330));
  EXPECT_EQ(log[3].hz, 0u);
  // At least its time; later by what the machine's sleep overran, which a
  // loaded machine makes longer.
  for (const double ms : {log[1].ms - log[0].ms, log[3].ms - log[2].ms}) {
    EXPECT_GE(ms, 199.9);
    EXPECT_LT(ms, 300);
  }
  EXPECT_GE(wall_ms, 400);
}

}  // namespace
}  // namespace client_test
