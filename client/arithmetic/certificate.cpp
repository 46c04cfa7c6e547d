#include "client/arithmetic/certificate.h"

#include "client/arithmetic/screen_text.h"
#include "client/module_kit/module.h"

namespace client {

namespace {

constexpr int16_t kBorderColour = 3;
constexpr int16_t kStarColour = 3;
constexpr int16_t kHeadingColour = 6;
constexpr int16_t kScoreColour = 2;
constexpr int16_t kTextColour = 7;

// The page: rows 1 to 22. The borders run in the outer two columns and rows
// of it, where no text goes, so that their groups keep their colour.
constexpr CellRect kPage{0, 1, api::kMo5Columns, 22};

// A five-pointed star of radius 24 round (0, 0): its points from the top,
// clockwise, a fifth of a turn apart (24 sin 72°, 24 cos 72°, ...).
struct Offset {
  int8_t dx, dy;
};
constexpr Offset kStarPoints[5] = {{0, -24}, {23, -7}, {14, 19}, {-14, 19}, {-23, -7}};
// The stars left and right of the score, clear of its cells (columns 12 to
// 27) and of the level's row.
constexpr int16_t kStarY = 100;
constexpr int16_t kStarX[2] = {56, 264};

// Each point joined to the point two on: the star's outline.
void star(int16_t x, int16_t y) {
  graphics_colour(kStarColour);
  move_to(int16_t(x + kStarPoints[0].dx), int16_t(y + kStarPoints[0].dy));
  for (uint8_t i = 1; i <= 5; ++i) {
    const Offset p = kStarPoints[(2 * i) % 5];
    draw_line(int16_t(x + p.dx), int16_t(y + p.dy));
  }
}

const char* level_text(Level level) {
  switch (level) {
    case kSubtractions:
      return "soustractions jusqu'\026Aa 20";
    case kTables:
      return "tables de multiplication";
    default:
      return "additions jusqu'\026Aa 20";
  }
}

const char* praise(uint8_t score, uint8_t questions) {
  if (score == questions) return "Parfait ! Bravo !";
  if (score * 10 >= questions * 8) return "Tr\026Ces bien !";
  if (score * 10 >= questions * 5) return "Bien ! Continue.";
  return "Entra\026Cine-toi encore !";
}

}  // namespace

void draw_certificate(Level level, uint8_t score, uint8_t questions) {
  text_colours(kTextColour, kBlack, kKeep);
  clear_cells(kPage);
  graphics_colour(kBorderColour);
  draw_rectangle(4, 12, 315, 181);
  draw_rectangle(9, 17, 310, 176);
  for (const int16_t x : kStarX) star(x, kStarY);

  text_colours(kHeadingColour, kBlack, kKeep);
  print_centred("DIPLOME DE CALCUL", 5, true);
  text_colours(kTextColour, kBlack, kKeep);
  print_centred(level_text(level), 8, false);

  char score_text[16];
  char digits[4];
  uint8_t n = 0;
  number_digits(score, digits);
  for (const char* c = digits; *c != '\0'; ++c) score_text[n++] = *c;
  for (const char* c = " sur "; *c != '\0'; ++c) score_text[n++] = *c;
  number_digits(questions, digits);
  for (const char* c = digits; *c != '\0'; ++c) score_text[n++] = *c;
  score_text[n] = '\0';
  text_colours(kScoreColour, kBlack, kKeep);
  print_centred(score_text, kScoreRow, true);
  text_colours(kTextColour, kBlack, kKeep);
  print_centred("bonnes r\026Beponses", 15, false);
  text_colours(kHeadingColour, kBlack, kKeep);
  print_centred(praise(score, questions), 18, false);
  text_colours(kTextColour, kBlack, kKeep);
}

}  // namespace client
