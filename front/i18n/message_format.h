// The values in a message: printf's %s, taken in order, or %N$s, the Nth
// value, so that a translation may put them in another order than the
// English (msgfmt --check holds each translation to the directives of its
// msgid); %% is a percent sign. Anything else after a % stays as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace front {

std::string format_message(std::string_view pattern, const std::vector<std::string>& values);

}  // namespace front
