#include "host/sound/note_table.h"

namespace host {

namespace {

constexpr uint16_t kFrequencies[kNoteCount] = {
    // C    C#    D     D#    E     F     F#    G     G#    A     A#    B
    65,   69,   73,   78,   82,   87,   93,   98,   104,  110,  117,  123,   // octave 2
    131,  139,  147,  156,  165,  175,  185,  196,  208,  220,  233,  247,   // octave 3
    262,  277,  294,  311,  330,  349,  370,  392,  415,  440,  466,  494,   // octave 4
    523,  554,  587,  622,  659,  698,  740,  784,  831,  880,  932,  988,   // octave 5
    1047, 1109, 1175, 1245, 1319, 1397, 1480, 1568, 1661, 1760, 1865, 1976,  // octave 6
};

}  // namespace

uint16_t note_frequency(uint8_t index) {
  return kFrequencies[index];
}

}  // namespace host
