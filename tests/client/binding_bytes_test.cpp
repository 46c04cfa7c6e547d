// The bytes that each text operation of the binding writes to the host's
// captured handle, write by write, as the host receives them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/binding/host_binding.h"
#include "client_rig.h"

namespace client_test {
namespace {

using client::kKeep;
using Writes = std::vector<std::vector<uint8_t>>;

// The operation is a plain function pointer, so a case can use only lambdas without captures; its
// arguments are written into the lambda itself.
struct ByteCase {
  const char* name;
  void (*operation)();
  Writes writes;  // each DOS write, in order
};

// Found by GoogleTest through the type's namespace; a failure then shows the name of the case
// instead of its raw bytes.
void PrintTo(const ByteCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<uint8_t> bytes_of(const std::string& s) {
  return {s.begin(), s.end()};
}

// Each byte of an escape or position sequence is a write of its own.
Writes one_write_each(std::vector<uint8_t> bytes) {
  // The split matters to the comparison: {0x1B, 0x46} becomes two writes of one byte, which is not
  // equal to one write of two.
  Writes w;
  for (uint8_t b : bytes) w.push_back({b});
  return w;
}

// Positions go out as 1Fh, 40h plus the row, 41h plus the column, though text_at takes the column
// first: (39, 24) gives 58h, 68h. Colours follow 1Bh as 40h plus the foreground or 50h plus the
// background, so foreground 6 is 46h. The size code is 70h, plus 2 for wide and 1 for tall.
// Numbers go out in a single write, with a space or minus in front and a space behind. In the
// accented text, \026 is octal for 16h; an octal escape ends after three digits, so the A stays a
// letter.
const ByteCase kCases[] = {
    {"text_at_origin_cursor_off", [] { client::text_at(0, 0, 0); },
     one_write_each({0x1F, 0x40, 0x41, 0x14})},
    {"text_at_beyond_the_screen_sent_as_last_row_and_column",
     [] { client::text_at(45, 30, kKeep); }, one_write_each({0x1F, 0x58, 0x68})},
    {"text_at_last_cell_cursor_on", [] { client::text_at(39, 24, 1); },
     one_write_each({0x1F, 0x58, 0x68, 0x11})},
    {"text_at_negative_values_sent_unchanged_cursor_2_sends_nothing",
     [] { client::text_at(-1, -2, 2); }, one_write_each({0x1F, 0x3E, 0x40})},
    {"screen_clear_keeping_everything_only_clears",
     [] { client::screen_clear(kKeep, kKeep, kKeep); }, one_write_each({0x0C})},
    {"screen_clear_colours_and_border", [] { client::screen_clear(6, 0, 0); },
     one_write_each({0x1B, 0x46, 0x1B, 0x50, 0x1B, 0x20, 0x60, 0x0C})},
    {"screen_clear_background_only", [] { client::screen_clear(kKeep, 3, kKeep); },
     one_write_each({0x1B, 0x53, 0x0C})},
    {"text_colours_inverse_0_still_sends_the_inverse_escape", [] { client::text_colours(6, 0, 0); },
     one_write_each({0x1B, 0x46, 0x1B, 0x50, 0x1B, 0x7B})},
    {"text_colours_inverse_alone", [] { client::text_colours(kKeep, kKeep, 1); },
     one_write_each({0x1B, 0x7B})},
    {"text_colours_keeping_everything_sends_nothing",
     [] { client::text_colours(kKeep, kKeep, kKeep); },
     {}},
    {"text_colours_foreground_0_is_sent", [] { client::text_colours(0, kKeep, kKeep); },
     one_write_each({0x1B, 0x40})},
    {"text_size_normal", [] { client::text_size(0, 0); }, one_write_each({0x1B, 0x70})},
    {"text_size_wide", [] { client::text_size(1, 0); }, one_write_each({0x1B, 0x72})},
    {"text_size_tall", [] { client::text_size(0, 1); }, one_write_each({0x1B, 0x71})},
    {"text_size_wide_and_tall", [] { client::text_size(1, 1); }, one_write_each({0x1B, 0x73})},
    {"print_number_160", [] { client::print_number(160); }, {bytes_of(" 160 ")}},
    {"print_number_0", [] { client::print_number(0); }, {bytes_of(" 0 ")}},
    {"print_number_negative", [] { client::print_number(-2); }, {bytes_of("-2 ")}},
    {"print_number_most_negative", [] { client::print_number(-32768); }, {bytes_of("-32768 ")}},
    {"print_number_largest", [] { client::print_number(32767); }, {bytes_of(" 32767 ")}},
    {"print_newline", [] { client::print_newline(); }, {{0x0D, 0x0A}}},
    {"print_text_accented_letter_as_accent_sequence",
     [] { client::print_text("Mabi\026Aene"); },
     {{'M', 'a', 'b', 'i', 0x16, 'A', 'e', 'n', 'e'}}},
    {"print_bytes_extended_codes",
     [] {
       static const uint8_t kCodes[] = {128, 129, 255};
       // The length is passed apart from the data, and codes above 127 are expected unchanged in
       // one write.
       client::print_bytes(kCodes, 3);
     },
     {{128, 129, 255}}},
};

class BindingBytes : public ClientRig, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(BindingBytes, ReachTheCapturedHandle) {
  const ByteCase& c = GetParam();
  // The inner ASSERT_EQ leaves only the lambda, so after a failed open neither the operation nor
  // the close is run.
  ASSERT_EQ(run_binding([&c] {
              ASSERT_EQ(client::host_open(), 0);
              c.operation();
              client::host_close();
            }),
            0)
      << err_;
  EXPECT_TRUE(recorder_.captured());
  // Compares the boundaries of the writes as well as the bytes. Opening and closing are inside the
  // run too, so this also shows that they write nothing to the channel.
  EXPECT_EQ(recorder_.channel_writes(), c.writes);
  // The host draws them: none goes on to DOS.
  for (const Event& e : recorder_.dos_calls(0x40)) EXPECT_NE(e.in.bx, recorder_.captured_handle());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, BindingBytes, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

using BindingText = ClientRig;

// A text longer than the binding's buffer still arrives whole and in order.
TEST_F(BindingText, LongTextArrivesWhole) {
  // The letters run through the alphabet, so a lost or swapped piece shows up; 150 characters are
  // five alphabets and 20 letters more, ending in t.
  std::string text;
  for (int i = 0; i < 150; ++i) text += char('a' + i % 26);
  ASSERT_EQ(run_binding([&text] {
              ASSERT_EQ(client::host_open(), 0);
              client::print_text(text.c_str());
              client::host_close();
            }),
            0);
  // Compares the joined bytes, because where the binding cuts a long text is not fixed by this
  // test.
  EXPECT_EQ(recorder_.channel_bytes(), bytes_of(text));
}

// Once the host is closed nothing more goes out, to the host or to DOS.
TEST_F(BindingText, NothingIsWrittenAfterHostClose) {
  ASSERT_EQ(run_binding([] {
              ASSERT_EQ(client::host_open(), 0);
              client::host_close();
              // One call that prints text and one that sends a position sequence, so both ways of
              // writing are tried on the closed host.
              client::print_text("lost");
              client::text_at(1, 1, 1);
            }),
            0);
  EXPECT_TRUE(recorder_.channel_writes().empty());
  // An empty channel record is not enough, since a write to the old handle could have gone on to
  // DOS instead.
  for (const Event& e : recorder_.dos_calls(0x40)) {
    EXPECT_NE(e.in.bx, recorder_.captured_handle()) << "a write to the closed channel";
  }
}

}  // namespace
}  // namespace client_test
