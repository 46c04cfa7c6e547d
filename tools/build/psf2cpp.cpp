// psf2cpp: makes the code page 437 font tables of the text modes from Linux
// console fonts (PSF1 or PSF2, uncompressed).
//
//   psf2cpp OUTPUT.cpp --table NAME HEIGHT FONT [FONT...] [--table ...]
//
// For each code of code page 437 the glyph is the one that the font's own
// Unicode table gives for the code's character, taken from the first FONT
// that has one; a code that no FONT covers fails the run with a message
// naming it. A font taller than HEIGHT is fitted by leaving out lines (see
// fit_height). Code 00h is blank, as on every PC character generator.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pc/video/cp437.h"

namespace {

struct Font {
  std::string name;  // file name without its directory, for messages and comments
  int height = 0;
  std::vector<std::vector<uint8_t>> glyphs;  // one byte a line
  std::map<char32_t, size_t> by_code_point;  // first glyph of each character
};

struct Table {
  std::string name;
  int height = 0;
  std::vector<Font> fonts;
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "psf2cpp: %s\n", message.c_str());
  std::exit(1);
}

uint32_t le32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
         uint32_t(d[at + 3]) << 24;
}

std::string base_name(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// PSF1: 2-byte magic 36h 04h, mode (bit 0: 512 glyphs, bit 1: Unicode table),
// bytes per glyph (= height, 8 dots wide). The table gives each glyph a list
// of UCS-2 values ended by FFFFh; FFFEh starts the glyph's character
// sequences, which are not single characters and are skipped.
void read_psf1(const std::vector<uint8_t>& d, Font& font) {
  const uint8_t mode = d[2];
  font.height = d[3];
  const size_t count = (mode & 0x01) ? 512 : 256;
  size_t at = 4;
  if (d.size() < at + count * size_t(font.height)) fail(font.name + ": glyphs cut short");
  for (size_t g = 0; g < count; ++g, at += size_t(font.height)) {
    font.glyphs.emplace_back(d.begin() + std::ptrdiff_t(at),
                             d.begin() + std::ptrdiff_t(at) + font.height);
  }
  if (!(mode & 0x02)) return;
  for (size_t g = 0; g < count; ++g) {
    bool in_sequences = false;
    for (;;) {
      if (at + 2 > d.size()) fail(font.name + ": Unicode table cut short");
      const uint16_t u = uint16_t(d[at] | d[at + 1] << 8);
      at += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) in_sequences = true;
      if (!in_sequences) font.by_code_point.emplace(char32_t(u), g);
    }
  }
}

// PSF2: 4-byte magic 72h B5h 4Ah 86h, then version, header size, flags (bit
// 0: Unicode table), glyph count, bytes per glyph, height, width. The table
// gives each glyph UTF-8 characters ended by FFh; FEh starts sequences.
void read_psf2(const std::vector<uint8_t>& d, Font& font) {
  if (d.size() < 32) fail(font.name + ": header cut short");
  const uint32_t header = le32(d, 8);
  const uint32_t flags = le32(d, 12);
  const uint32_t count = le32(d, 16);
  const uint32_t bytes = le32(d, 20);
  font.height = int(le32(d, 24));
  const uint32_t width = le32(d, 28);
  if (width != 8 || bytes != uint32_t(font.height)) {
    fail(font.name + ": glyphs are " + std::to_string(width) + " dots wide; 8 are needed");
  }
  size_t at = header;
  if (d.size() < at + size_t(count) * bytes) fail(font.name + ": glyphs cut short");
  for (uint32_t g = 0; g < count; ++g, at += bytes) {
    font.glyphs.emplace_back(d.begin() + std::ptrdiff_t(at),
                             d.begin() + std::ptrdiff_t(at + bytes));
  }
  if (!(flags & 0x01)) return;
  for (uint32_t g = 0; g < count; ++g) {
    bool in_sequences = false;
    for (;;) {
      if (at >= d.size()) fail(font.name + ": Unicode table cut short");
      const uint8_t lead = d[at];
      if (lead == 0xFF) {
        ++at;
        break;
      }
      if (lead == 0xFE) {
        in_sequences = true;
        ++at;
        continue;
      }
      const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      if (at + length > d.size()) fail(font.name + ": Unicode table cut short");
      char32_t u = length == 1 ? lead : char32_t(lead & (0x7F >> length));
      for (size_t k = 1; k < length; ++k) u = u << 6 | (d[at + k] & 0x3F);
      at += length;
      if (!in_sequences) font.by_code_point.emplace(u, g);
    }
  }
}

Font read_font(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot open " + path);
  const std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  Font font;
  font.name = base_name(path);
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    read_psf1(d, font);
  } else if (d.size() >= 4 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) {
    read_psf2(d, font);
  } else {
    fail(path + " is not a PSF font (is it still compressed?)");
  }
  if (font.by_code_point.empty()) fail(font.name + " has no Unicode table");
  return font;
}

// Leaves lines out of a taller glyph, alternately at the bottom and the top,
// so that every glyph of the table moves the same way and the base line
// stays level. An edge line goes when it is blank or repeats its neighbour (a
// box-drawing stroke that goes on), which loses nothing. Where the edge line
// has dots of its own (an accent on a capital at the top of the cell) the
// repeated line nearest that edge goes instead, so the glyph is one line
// shorter but whole; a glyph with no repeated line at all (a shade) loses
// its edge line.
std::vector<uint8_t> fit_height(std::vector<uint8_t> rows, int height) {
  bool bottom = true;
  while (int(rows.size()) > height) {
    const size_t n = rows.size();
    const size_t edge = bottom ? n - 1 : 0;
    const size_t inner = bottom ? n - 2 : 1;
    size_t drop = edge;
    if (rows[edge] != 0 && rows[edge] != rows[inner]) {
      if (bottom) {
        for (size_t r = n - 2; r-- > 0;) {
          if (rows[r] == rows[r + 1]) {
            drop = r + 1;
            break;
          }
        }
      } else {
        for (size_t r = 1; r < n; ++r) {
          if (rows[r] == rows[r - 1]) {
            drop = r;
            break;
          }
        }
      }
    }
    rows.erase(rows.begin() + std::ptrdiff_t(drop));
    bottom = !bottom;
  }
  return rows;
}

std::string hex2(unsigned v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", v);
  return text;
}

std::string code_point_text(char32_t u) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", unsigned(u));
  return text;
}

std::string font_list(const Table& t) {
  std::string list;
  for (const Font& f : t.fonts) list += (list.empty() ? "" : ", ") + f.name;
  return list;
}

// The table's 256 glyphs, or the codes that no font covers.
std::optional<std::vector<std::vector<uint8_t>>> build(const Table& t,
                                                       std::vector<std::string>& missing) {
  std::vector<std::vector<uint8_t>> glyphs(256, std::vector<uint8_t>(size_t(t.height), 0));
  for (unsigned code = 1; code < 256; ++code) {
    const char32_t u = pc::cp437::to_unicode(uint8_t(code));
    bool found = false;
    for (const Font& f : t.fonts) {
      const auto it = f.by_code_point.find(u);
      if (it == f.by_code_point.end()) continue;
      glyphs[code] = fit_height(f.glyphs[it->second], t.height);
      found = true;
      break;
    }
    if (!found) {
      missing.push_back(t.name + ": no glyph for code " + hex2(code) + "h (" + code_point_text(u) +
                        ") in " + font_list(t));
    }
  }
  if (!missing.empty()) return std::nullopt;
  return glyphs;
}

void write_table(std::ostream& out, const Table& t,
                 const std::vector<std::vector<uint8_t>>& glyphs) {
  out << "\n// From";
  for (size_t i = 0; i < t.fonts.size(); ++i) {
    const Font& f = t.fonts[i];
    out << (i == 0 ? " " : ", ") << f.name;
    if (f.height != t.height) out << " fitted from " << f.height << " lines";
  }
  out << ".\n";
  out << "const std::array<uint8_t, kGlyphs * " << t.height << "> " << t.name << " = {\n";
  for (unsigned code = 0; code < 256; ++code) {
    out << "   ";
    for (uint8_t b : glyphs[code]) out << " 0x" << hex2(b) << ",";
    out << "  // " << hex2(code) << "h " << code_point_text(pc::cp437::to_unicode(uint8_t(code)))
        << "\n";
  }
  out << "};\n";
}

void usage() {
  fail("usage: psf2cpp OUTPUT.cpp --table NAME HEIGHT FONT [FONT...] [--table ...]");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) usage();
  const std::string output = argv[1];
  std::vector<Table> tables;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--table") {
      if (i + 2 >= argc) usage();
      Table t;
      t.name = argv[++i];
      t.height = std::stoi(argv[++i]);
      if (t.height < 1 || t.height > 32) fail(t.name + ": height " + std::to_string(t.height));
      tables.push_back(std::move(t));
    } else if (tables.empty()) {
      usage();
    } else {
      Font f = read_font(arg);
      if (f.height < tables.back().height) {
        fail(f.name + " has " + std::to_string(f.height) + " lines, fewer than the " +
             std::to_string(tables.back().height) + " of " + tables.back().name);
      }
      tables.back().fonts.push_back(std::move(f));
    }
  }
  if (tables.empty()) usage();

  std::ostringstream out;
  out << "// Made by tools/build/psf2cpp from Debian's console fonts; not to be edited.\n"
      << "#include \"pc/video/font_data.h\"\n\nnamespace pc::font {\n";
  std::vector<std::string> missing;
  for (const Table& t : tables) {
    if (t.fonts.empty()) fail(t.name + ": no font given");
    if (auto glyphs = build(t, missing)) write_table(out, t, *glyphs);
  }
  if (!missing.empty()) {
    for (const std::string& line : missing) std::fprintf(stderr, "psf2cpp: %s\n", line.c_str());
    fail("the fonts do not cover code page 437; give a further font for the codes above");
  }
  out << "\n}  // namespace pc::font\n";

  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  file << out.str();
  if (!file.flush()) fail("cannot write " + output);
  return 0;
}
