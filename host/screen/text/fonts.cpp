/*
 * Overwrites all 256 glyphs, so any the client defined are lost.
 */
#include "host/screen/text/fonts.h"

namespace host {

void copy_initial_font(Fonts& fonts) {
  for (uint16_t i = 0; i < kFontBytes; ++i) fonts.glyphs[i] = kInitialFont[i];
}

}  // namespace host
