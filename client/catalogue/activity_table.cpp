#include "client/catalogue/activity_table.h"

namespace client {

// Accented letters are accent sequences: 0x16 (octal 026 in the strings,
// which no following letter can extend), the accent letter ('A' grave,
// 'B' acute), the base letter. The title of "rélomistande " ends with a
// space.
const ActivityEntry kActivities[kActivityCount] = {
    {7, 4, "TORV1-3.ZUK", "Torv. plontane"},
    {6, 4, "TORV1-3.ZUK", "torv. sibourt"},
    {7, 4, "TORV1-3.ZUK", "torv. fuvr\026Be"},
    {7, 4, "OPRESTE.ZUK", "Opreste"},
    {2, 4, "BELOT.ZUK", "B\026Belots"},
    {3, 4, "MUVES.ZUK", "muves"},
    {5, 4, "KASTOL.ZUK", "Drulo. cravis"},
    {6, 4, "CRA&GOST.ZUK", "r\026Belomistande "},
    {3, 4, "MABIENE.ZUK", "Mabi\026Aene"},
    {7, 4, "GOLEPADE.ZUK", "Gol\026Bepades"},
    {2, 4, "CRA&GOST.ZUK", "v\026Belu - l\026Bebrane"},
    {2, 4, "CRA&GOST.ZUK", "v\026Belu - gostrel"},
    {3, 4, "VELUCRAV.ZUK", "v\026Belu - cravis"},
    {5, 4, "VELUCRAV.ZUK", "V\026Belu - faluvet"},
};

int16_t variant_of(int16_t index) {
  switch (index) {
    case 0:
    case 10:
    case 12:
      return 1;
    case 1:
    case 11:
    case 13:
      return 2;
    case 2:
    case 7:
      return 3;
    default:
      return 0;
  }
}

EntryPlace place_of(int16_t index) {
  const int16_t column = int16_t(20 * (index % 2));
  const int16_t row = int16_t(3 * (index / 2));
  return {column, int16_t(row + 2), int16_t(column + 3), int16_t(row + 3)};
}

}  // namespace client
