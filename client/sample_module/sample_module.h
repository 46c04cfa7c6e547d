// A small activity module: it shows the variant it was started with through
// the host's text channel, waits for a key and ends. It is what an activity
// module needs at the least, and what the tests start in the catalogue's
// place.
#pragma once

#include "sys/program.h"

namespace client {

extern const sys::ProgramInfo kSampleModule;

}  // namespace client
