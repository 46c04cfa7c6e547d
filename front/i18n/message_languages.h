// Which languages kel_em's own messages are in, chosen from the environment
// as GNU gettext chooses them: the message locale is the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; when it is the C locale
// (C, POSIX, C.UTF-8) or none is set, the messages are the English of the
// sources, whatever LANGUAGE says; otherwise LANGUAGE, a list separated by
// colons ("de:fr"), takes the locale's place when it is set. A "C" in that
// list ends it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace front {

// The names of the catalogues to look for, the first found wins: each
// language of the list from the most specific spelling to the plainest
// ("fr_FR.UTF-8" gives fr_FR.UTF-8, fr_FR, fr.UTF-8, fr). Empty for English.
std::vector<std::string> message_languages(
    const std::function<const char*(const char* name)>& getenv);

}  // namespace front
