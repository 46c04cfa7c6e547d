#include "front/i18n/catalogue_search.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace front {

namespace {

// The catalogue of a few hundred messages is some tens of KiB; a larger
// file is no catalogue of kel_em's and is not read.
constexpr uintmax_t kMaxCatalogueBytes = 4 << 20;

}  // namespace

std::filesystem::path locale_dir_of(const std::filesystem::path& program) {
  if (program.empty()) return {};
  return (program.parent_path() / KEL_EM_LOCALE_FROM_BIN).lexically_normal();
}

MoCatalogue find_catalogue(const std::vector<std::string>& languages,
                           const std::filesystem::path& locale_dir) {
  if (locale_dir.empty()) return {};
  for (const std::string& language : languages) {
    const std::filesystem::path file = locale_dir / language / "LC_MESSAGES" / "kel_em.mo";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) ||
        std::filesystem::file_size(file, ec) > kMaxCatalogueBytes) {
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (!in) continue;
    std::string why;
    if (std::optional<MoCatalogue> catalogue = MoCatalogue::parse(bytes.str(), &why)) {
      return std::move(*catalogue);
    }
  }
  return {};
}

}  // namespace front
