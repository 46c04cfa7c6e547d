// kel_em's own messages in the user's language: the choice of the language
// from the environment, the .mo catalogues msgfmt writes, read back, and the
// values put into a translation in its own order.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "front/i18n/catalogue_search.h"
#include "front/i18n/message_format.h"
#include "front/i18n/message_languages.h"
#include "front/i18n/mo_catalogue.h"
#include "front/i18n/tr.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Environment = std::map<std::string, std::string>;

// Keeps a reference to env, so the map must outlive the returned function. An unset name gives
// null but one set to nothing gives "", a difference the case of an empty LC_ALL needs.
std::function<const char*(const char*)> getenv_of(const Environment& env) {
  return [&env](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
}

// The entry with the empty msgid is a catalogue's header, where the charset stands. The text ends
// after a quoted line, so a test can go on with more header lines, as the one with Plural-Forms
// does, or start its entries after a blank line.
constexpr char kPoHeader[] =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";

// `po` compiled by msgfmt into `mo`, with its further `options`.
void compile(const fs::path& dir, const std::string& po, const fs::path& mo,
             const std::string& options = "") {
  // The catalogue may go into a language's folder that is not there yet.
  fs::create_directories(mo.parent_path());
  test_support::write_file(dir / "in.po", po);
  // The paths are quoted for the shell but the options are not, so that an empty string adds no
  // argument. --check makes msgfmt refuse a faulty header or a c-format translation that does not
  // fit its msgid.
  const std::string command = std::string(MSGFMT_PATH) + " --check " + options + " -o '" +
                              mo.string() + "' '" + (dir / "in.po").string() + "'";
  // A fatal failure here leaves only this helper; the calling test goes on.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(MessageLanguages, FollowGettextsRules) {
  struct Case {
    const char* what;
    Environment env;
    std::vector<std::string> languages;
  };
  // Each name is followed by its shorter forms, the most exact first: fr_FR.UTF-8 loses its
  // codeset, then its territory, then both. A modifier outlasts the territory, so sr@latin comes
  // before sr_RS. LANGUAGE replaces the locale's own name and does not add to it: with en_GB.UTF-8
  // and de:fr no English name is in the list. An empty list means the built-in English.
  const Case cases[] = {
      {"nothing set", {}, {}},
      {"LANG", {{"LANG", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8", "fr_FR", "fr.UTF-8", "fr"}},
      {"a modifier", {{"LANG", "sr_RS@latin"}}, {"sr_RS@latin", "sr@latin", "sr_RS", "sr"}},
      {"LANGUAGE's list", {{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "de:fr"}}, {"de", "fr"}},
      {"empty entries", {{"LANG", "fr_FR"}, {"LANGUAGE", "::fr_CA:"}}, {"fr_CA", "fr"}},
      {"C ends the list", {{"LANG", "fr_FR"}, {"LANGUAGE", "de:C:fr"}}, {"de"}},
      {"LC_ALL over LANG", {{"LC_ALL", "fr_CA"}, {"LANG", "de_DE"}}, {"fr_CA", "fr"}},
      {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "fr"}, {"LANG", "de_DE"}}, {"fr"}},
      {"LC_ALL over LC_MESSAGES", {{"LC_ALL", "de"}, {"LC_MESSAGES", "fr"}}, {"de"}},
      {"an empty LC_ALL", {{"LC_ALL", ""}, {"LANG", "fr"}}, {"fr"}},
      {"LC_ALL=C", {{"LC_ALL", "C"}, {"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr"}}, {}},
      {"LANG=C", {{"LANG", "C"}, {"LANGUAGE", "fr"}}, {}},
      {"POSIX", {{"LANG", "POSIX"}}, {}},
      {"C.UTF-8", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}}, {}},
      // As gettext: without a locale LANGUAGE is not looked at.
      {"LANGUAGE alone", {{"LANGUAGE", "fr"}}, {}},
      {"English", {{"LANG", "en_US.UTF-8"}}, {"en_US.UTF-8", "en_US", "en.UTF-8", "en"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(front::message_languages(getenv_of(c.env)), c.languages);
  }
}

class MessageCatalogueTest : public ::testing::Test {
 protected:
  std::optional<front::MoCatalogue> read(const fs::path& mo, std::string* why) {
    return front::MoCatalogue::parse(test_support::read_file(mo), why);
  }
  test_support::TempDir temp_{"messages_test"};
  // Must stay below temp_: members are initialised in the order of their declaration, and this one
  // reads temp_.
  const fs::path dir_ = temp_.path();
};

TEST_F(MessageCatalogueTest, ReadsWhatMsgfmtWritesInBothByteOrders) {
  // The literal is broken after \xA9 because a hex escape takes every hex digit that follows, and
  // the c of "cran" is one. The \xAA further down needs no break, as t is no hex digit.
  const std::string po =
      std::string(kPoHeader) +
      "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n\n"
      "msgid \"going on\"\nmsgstr \"reprise\"\n\n"
      "#, c-format\nmsgid \"%s line %s: %s\"\nmsgstr \"%3$s (%1$s, ligne %2$s)\"\n\n"
      "msgid \"full screen\"\nmsgstr \"plein \xC3\xA9"
      "cran\"\n\n"
      "msgid \"a file\"\nmsgid_plural \"files\"\n"
      "msgstr[0] \"un fichier\"\nmsgstr[1] \"des fichiers\"\n\n"
      "#, fuzzy\nmsgid \"sound on\"\nmsgstr \"son peut-\xC3\xAAtre\"\n\n"
      "msgid \"sound off\"\nmsgstr \"\"\n";
  // The same entries must be found whatever the byte order of the file's words, and also without
  // the hash table, which --no-hash leaves out.
  for (const char* options : {"", "--endianness=big", "--no-hash", "--endianness=little"}) {
    SCOPED_TRACE(options);
    compile(dir_, po, dir_ / "out.mo", options);
    std::string why;
    const std::optional<front::MoCatalogue> c = read(dir_ / "out.mo", &why);
    ASSERT_TRUE(c) << why;
    ASSERT_NE(c->find("going on"), nullptr);
    EXPECT_EQ(*c->find("going on"), "reprise");
    ASSERT_NE(c->find("%s line %s: %s"), nullptr);
    EXPECT_EQ(*c->find("%s line %s: %s"), "%3$s (%1$s, ligne %2$s)");
    ASSERT_NE(c->find("full screen"), nullptr);
    EXPECT_EQ(*c->find("full screen"),
              "plein \xC3\xA9"
              "cran");
    ASSERT_NE(c->find("a file"), nullptr);
    // msgfmt stores the singular and the plural as one string with a NUL between them, and the
    // translations likewise. The lookup goes by the singular alone and gives the first form;
    // "files" is therefore no key of its own below.
    EXPECT_EQ(*c->find("a file"), "un fichier");
    // msgfmt leaves out what is fuzzy or untranslated: the English stays.
    EXPECT_EQ(c->find("sound on"), nullptr);
    EXPECT_EQ(c->find("sound off"), nullptr);
    EXPECT_EQ(c->find("files"), nullptr);
    // The header is in the file under the empty msgid but is neither found nor counted, which
    // leaves four entries: going on, the line message, full screen and a file.
    EXPECT_EQ(c->find(""), nullptr);
    EXPECT_EQ(c->size(), 4u);
  }
}

TEST_F(MessageCatalogueTest, ReadsACatalogueWithoutPluralsAndAnEmptyOne) {
  compile(dir_, std::string(kPoHeader) + "\nmsgid \"PAUSE\"\nmsgstr \"PAUSE !\"\n",
          dir_ / "singular.mo");
  // A header alone is a valid catalogue of size 0, not a damaged one.
  compile(dir_, kPoHeader, dir_ / "empty.mo");
  std::string why;
  const auto singular = read(dir_ / "singular.mo", &why);
  ASSERT_TRUE(singular) << why;
  EXPECT_EQ(singular->size(), 1u);
  ASSERT_NE(singular->find("PAUSE"), nullptr);
  EXPECT_EQ(*singular->find("PAUSE"), "PAUSE !");
  const auto empty = read(dir_ / "empty.mo", &why);
  ASSERT_TRUE(empty) << why;
  EXPECT_EQ(empty->size(), 0u);
}

TEST_F(MessageCatalogueTest, RefusesAShortOrDamagedFile) {
  compile(dir_,
          std::string(kPoHeader) + "\nmsgid \"going on\"\nmsgstr \"reprise\"\n\n" +
              "msgid \"fast forward\"\nmsgstr \"avance rapide\"\n",
          dir_ / "good.mo");
  const std::string good = test_support::read_file(dir_ / "good.mo");
  std::string why;
  ASSERT_TRUE(front::MoCatalogue::parse(good, &why)) << why;
  // Every file cut short loses at least the last string's NUL.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(front::MoCatalogue::parse(good.substr(0, n), &why)) << n << " bytes";
  }
  // Overwrites one word of the header in a copy, least byte first as in a little-endian file:
  // patched(4, 0x00020000) puts the bytes 00 00 02 00 at offset 4, which makes the major revision,
  // the upper 16 bits, 2.
  const auto patched = [&](size_t at, uint32_t word) {
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char(word >> (8 * i));
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string no_nul = good;
  // The last byte ends the last string; the length stays right, so only a look at the byte itself
  // finds the damage.
  no_nul.back() = 'x';
  // The words patched are the magic number at 0, the revision at 4, the count of strings at 8 and
  // the offsets of the two tables at 12 and 16. With three strings, the header among them, a table
  // takes 24 bytes; 0xFFFFFFF0 + 24 wraps to 8 in 32 bits, so a bounds check that adds in 32 bits
  // would let that offset pass.
  const Case cases[] = {
      {"another magic number", patched(0, 0x12345678)},
      {"revision 2", patched(4, 0x00020000)},
      {"more strings than the tables hold", patched(8, 0x10000000)},
      {"the originals' table past the end", patched(12, 0xFFFFFFF0)},
      {"the translations' table past the end", patched(16, uint32_t(good.size()))},
      {"a string without its NUL", no_nul},
      {"nothing", ""},
      {"text", std::string(64, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A reason left from the case before would otherwise satisfy the check that one is given.
    why.clear();
    EXPECT_FALSE(front::MoCatalogue::parse(c.bytes, &why));
    EXPECT_FALSE(why.empty());
  }
  // A revision's minor number is no matter.
  EXPECT_TRUE(front::MoCatalogue::parse(patched(4, 0x00000001), &why)) << why;
}

TEST_F(MessageCatalogueTest, RefusesACatalogueNotInUtf8) {
  // Brings its own header, as kPoHeader declares UTF-8. The byte E9 is é in ISO-8859-1, so msgfmt
  // accepts the file and the refusal comes from the reader.
  compile(dir_,
          "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
          "msgid \"full screen\"\nmsgstr \"plein \xE9"
          "cran\"\n",
          dir_ / "latin1.mo");
  std::string why;
  EXPECT_FALSE(read(dir_ / "latin1.mo", &why));
  EXPECT_EQ(why, "not in UTF-8");
}

// The first language of the list with a catalogue that can be read wins; a
// damaged catalogue is passed over as a missing one is, and English is what
// is left.
TEST_F(MessageCatalogueTest, TheFirstLanguageWithAGoodCatalogueIsChosen) {
  const fs::path locale = dir_ / "locale";
  compile(dir_, std::string(kPoHeader) + "\nmsgid \"going on\"\nmsgstr \"reprise\"\n",
          locale / "fr" / "LC_MESSAGES" / "kel_em.mo");
  // Only the territory's name has a catalogue, with none for plain de. de_DE falls back to de and
  // not to de_AT, so it ends in English.
  compile(dir_, std::string(kPoHeader) + "\nmsgid \"going on\"\nmsgstr \"weiter\"\n",
          locale / "de_AT" / "LC_MESSAGES" / "kel_em.mo");
  fs::create_directories(locale / "xx" / "LC_MESSAGES");
  std::string corrupt = test_support::read_file(locale / "fr" / "LC_MESSAGES" / "kel_em.mo");
  corrupt.resize(corrupt.size() / 2);
  test_support::write_file(locale / "xx" / "LC_MESSAGES" / "kel_em.mo", corrupt);
  fs::create_directories(locale / "yy" / "LC_MESSAGES" / "kel_em.mo");  // a directory
  struct Case {
    const char* what;
    Environment env;
    const char* text;  // what "going on" is
  };
  const Case cases[] = {
      {"LANG", {{"LANG", "fr_FR.UTF-8"}}, "reprise"},
      {"the list's first", {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "de_AT:fr"}}, "weiter"},
      {"a language without one", {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "es:fr"}}, "reprise"},
      {"a territory's own", {{"LANG", "de_AT.UTF-8"}}, "weiter"},
      {"no territory's", {{"LANG", "de_DE.UTF-8"}}, "going on"},
      {"C over LANG", {{"LC_ALL", "C"}, {"LANG", "fr_FR.UTF-8"}}, "going on"},
      {"a missing catalogue", {{"LANG", "es_ES.UTF-8"}}, "going on"},
      {"a damaged catalogue", {{"LANG", "xx"}}, "going on"},
      {"past a damaged one", {{"LANG", "fr"}, {"LANGUAGE", "xx:yy:fr"}}, "reprise"},
      {"a directory in its place", {{"LANG", "yy"}}, "going on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const front::MoCatalogue found =
        front::find_catalogue(front::message_languages(getenv_of(c.env)), locale);
    const std::string* text = found.find("going on");
    // No entry means the English text itself, so "going on" in the table says that no catalogue
    // was chosen.
    EXPECT_EQ(text == nullptr ? std::string("going on") : *text, c.text);
  }
  // Without a locale folder the result is an empty catalogue, even when a language is asked for.
  EXPECT_EQ(front::find_catalogue({"fr"}, fs::path()).size(), 0u);
}

TEST(MessageFormat, PutsTheValuesInTheirPlaces) {
  struct Case {
    const char* pattern;
    std::vector<std::string> values;
    const char* text;
  };
  // Values are numbered from 1, so %0$s is no place for one and stays as written, as do %d and %x.
  // A place without a value becomes empty, and a value too many is dropped. In the last case the
  // values hold %s and %% themselves: what is put in must not be read again as a pattern.
  const Case cases[] = {
      {"%s=%s: use on or off", {"KEL_EM_MOUSE", "x"}, "KEL_EM_MOUSE=x: use on or off"},
      {"%2$s, then %1$s", {"one", "two"}, "two, then one"},
      {"%1$s_FAULT: LPT%2$s (%1$s)", {"KEL_EM_LPT2", "2"}, "KEL_EM_LPT2_FAULT: LPT2 (KEL_EM_LPT2)"},
      {"volume %s %%", {"50"}, "volume 50 %"},
      {"%s%s", {"a", "b"}, "ab"},
      {"no values", {"unused"}, "no values"},
      {"%s and %s", {"only one"}, "only one and "},
      {"%3$s", {"a"}, ""},
      {"%0$s %d %x", {"a"}, "%0$s %d %x"},
      {"ends with %", {}, "ends with %"},
      {"%12$s", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, "12"},
      {"%s: %s", {"a %s b", "%%"}, "a %s b: %%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(front::format_message(c.pattern, c.values), c.text);
  }
}

// The test runs without a catalogue (LC_ALL=C.UTF-8): the English, with values of
// every kind.
TEST(Tr, GivesTheEnglishWithItsValuesWithoutACatalogue) {
  // The catalogue comes from the environment of the run itself, and with a translation the texts
  // below would differ.
  if (front::run_catalogue().size() != 0) GTEST_SKIP() << "a catalogue was chosen";
  EXPECT_EQ(front::tr("%s line %s: %s", fs::path("/a/b.conf"), size_t(12), "why"),
            "/a/b.conf line 12: why");
  EXPECT_EQ(front::tr("volume %s%%", -3), "volume -3%");
  EXPECT_EQ(front::tr("%s", std::string("text")), "text");
  // A null C string counts as empty text; the cast is there because a bare nullptr has a type of
  // its own.
  EXPECT_EQ(front::tr("%s|%s", static_cast<const char*>(nullptr), std::string_view("v")), "|v");
  EXPECT_STREQ(front::tr_noop("full screen"), "full screen");
}

}  // namespace
