// Where kel_em's message catalogues are: <locale directory>/<language>/
// LC_MESSAGES/kel_em.mo, the locale directory found from kel_em's own
// place, the same way in the build tree (bin/ and share/locale/ side by
// side) as where it is installed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "front/i18n/mo_catalogue.h"

namespace front {

// The locale directory of the program file `program`; empty for none.
std::filesystem::path locale_dir_of(const std::filesystem::path& program);

// The catalogue of the first of `languages` (message_languages.h) that has
// one in `locale_dir` that can be read; an empty catalogue, so English, for
// none. A catalogue that is short or damaged is passed over as a missing
// one is.
MoCatalogue find_catalogue(const std::vector<std::string>& languages,
                           const std::filesystem::path& locale_dir);

}  // namespace front
