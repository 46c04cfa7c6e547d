// The host's adapter options against the machine's card: /HRC, /EGA or /CGA
// on a machine without such a card makes the host write to ports nothing
// decodes, as on a real PC; kel_em says so once, and how to choose a card.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pc/video/adapter_kind.h"

namespace front {

// What to say when an argument asks for an adapter the machine's card is
// not (a VGA is an EGA and a CGA too, an EGA a CGA); none otherwise.
std::optional<std::string> adapter_option_mismatch(const std::vector<std::string>& arguments,
                                                   pc::AdapterKind machine);

}  // namespace front
