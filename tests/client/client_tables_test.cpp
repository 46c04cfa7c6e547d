// The client's fixed tables and conversions: error numbers, the activity
// table, command tails and number texts.
#include <gtest/gtest.h>

#include <string>

#include "catalogue_view.h"
#include "client/binding/error_numbers.h"
#include "client/binding/module_variant.h"
#include "client/binding/number_text.h"
#include "client/catalogue/activity_table.h"
#include "client/catalogue/hand_over.h"

namespace client_test {
namespace {

// Checks conversions by running literal tables of inputs and expected results through the client's
// functions, with no host or machine started. The expected activity data is kExpectedEntries,
// which the screen tests read too, so an edit there moves both. Row checks use EXPECT, so one
// wrong row does not hide those after it.
struct NumberCase {
  uint16_t given;
  uint16_t reported;
};

TEST(ErrorNumbers, DosErrorsOfFileCalls) {
  // Several codes share one number: 2, 15 and 18 all give 53. Codes 10 and 11 give 51 here, but
  // 203 and 206 when EXEC fails.
  const NumberCase kCases[] = {{2, 53}, {15, 53}, {18, 53}, {3, 76}, {4, 67},  {5, 75},  {16, 75},
                               {8, 7},  {17, 74}, {1, 51},  {6, 51}, {83, 51}, {10, 51}, {11, 51}};
  for (const NumberCase& c : kCases) {
    EXPECT_EQ(client::error_number_of_dos_error(c.given), c.reported) << "DOS error " << c.given;
  }
}

TEST(ErrorNumbers, CriticalErrorCodes) {
  const NumberCase kCases[] = {{0, 70},  {1, 57},  {2, 71},  {3, 51}, {4, 72},  {5, 51},
                               {6, 72},  {7, 72},  {8, 72},  {9, 27}, {10, 72}, {11, 72},
                               {12, 57}, {13, 51}, {14, 51}, {15, 51}};
  for (const NumberCase& c : kCases) {
    EXPECT_EQ(client::error_number_of_critical_error(uint8_t(c.given)), c.reported)
        << "critical error " << c.given;
  }
}

// EXEC's own refusals have numbers of their own; the rest are as for any
// file call.
TEST(ErrorNumbers, FailedExec) {
  // Code 8 gives 258 here, against 7 for a file call.
  const NumberCase kCases[] = {{8, 258}, {10, 203}, {11, 206}, {2, 53}, {3, 76}, {5, 75}, {1, 51}};
  for (const NumberCase& c : kCases) {
    EXPECT_EQ(client::error_number_of_failed_exec(c.given), c.reported) << "DOS error " << c.given;
  }
}

TEST(ActivityTable, FourteenEntriesWithTheirModulesColoursAndVariants) {
  // ASSERT, because the loop indexes the table up to 13 and must not run over a shorter one.
  ASSERT_EQ(client::kActivityCount, 14);
  for (int i = 0; i < 14; ++i) {
    const client::ActivityEntry& got = client::kActivities[i];
    const ExpectedEntry& want = kExpectedEntries[i];
    EXPECT_EQ(got.icon_fg, want.icon_fg) << i;
    EXPECT_EQ(got.icon_bg, want.icon_bg) << i;
    // Compares characters; EXPECT_EQ on the pointers would compare addresses.
    EXPECT_STREQ(got.module_file, want.module_file) << i;
    EXPECT_STREQ(got.title, want.title) << i;
    EXPECT_EQ(client::variant_of(int16_t(i)), want.variant) << i;
  }
}

struct TailCase {
  const char* tail;
  int16_t variant;
};

TEST(SampleModule, ReadsTheVariantFromItsCommandTail) {
  // Leading blanks and tabs are skipped and reading stops after the first number, so " 7 8" gives
  // 7; a tail without a number gives 0.
  const TailCase kCases[] = {{" 3", 3}, {"  12", 12}, {" -2", -2}, {"", 0},
                             {" x", 0}, {" 7 8", 7},  {"\t5", 5},  {" 32767", 32767}};
  for (const TailCase& c : kCases) {
    const std::string t = c.tail;
    EXPECT_EQ(client::variant_of_command_tail(reinterpret_cast<const uint8_t*>(t.data()),
                                              uint8_t(t.size())),
              c.variant)
        << '"' << c.tail << '"';
  }
}

TEST(NumberText, DecimalTextOfTheCommandTail) {
  struct Case {
    int16_t n;
    const char* text;
  };
  // -32768 has no positive int16_t counterpart, so negating it within 16 bits would fail; it is
  // also the longest text, six characters.
  const Case kCases[] = {{0, "0"}, {3, "3"}, {-2, "-2"}, {32767, "32767"}, {-32768, "-32768"}};
  for (const Case& c : kCases) {
    char out[client::kNumberTextBytes];
    const uint8_t n = client::format_decimal(c.n, out);
    // The returned length bounds the text, so no terminator is needed in out.
    EXPECT_EQ(std::string(out, n), c.text);
  }
}

}  // namespace
}  // namespace client_test
