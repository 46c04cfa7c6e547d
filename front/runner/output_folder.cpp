#include "front/runner/output_folder.h"

#include <system_error>
#include <utility>

#include "front/runner/user_dirs.h"

namespace front {

OutputFolder::OutputFolder(const std::filesystem::path& path, std::string why_none)
    : why_none_(std::move(why_none)) {
  std::error_code ec;
  if (!path.empty()) path_ = std::filesystem::absolute(path, ec).lexically_normal();
  if (ec) path_ = path;
}

bool OutputFolder::make(std::string* error) const {
  if (path_.empty()) {
    *error = why_none_;
    return false;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path_, ec)) return true;
  std::filesystem::create_directories(path_, ec);
  if (ec || !std::filesystem::is_directory(path_, ec)) {
    *error = "the output folder " + path_.string() +
             " cannot be made: " + (ec ? ec.message() : std::string("not a directory")) +
             "; name another with KEL_EM_OUTPUT";
    return false;
  }
  return true;
}

std::optional<ClaimedFile> OutputFolder::claim(const NumberedName& name, int first, int last,
                                               std::string* error) const {
  if (!make(error)) return std::nullopt;
  std::string why;
  std::optional<ClaimedFile> claimed = claim_numbered_file(path_, name, first, last, &why);
  if (!claimed) *error = "nothing can be written into the output folder: " + why;
  return claimed;
}

std::filesystem::path default_output_folder(const Getenv& getenv) {
  const std::filesystem::path pictures = user_dir(getenv, "PICTURES");
  return pictures.empty() ? pictures : pictures / "kel_em";
}

std::optional<OutputFolder> read_output_folder(const Getenv& getenv, std::string* error) {
  const char* named = getenv("KEL_EM_OUTPUT");
  if (named != nullptr && *named != '\0') {
    std::error_code ec;
    if (std::filesystem::exists(named, ec) && !std::filesystem::is_directory(named, ec)) {
      *error = std::string("KEL_EM_OUTPUT=") + named + ": not a directory";
      return std::nullopt;
    }
    return OutputFolder(named, {});
  }
  return OutputFolder(default_output_folder(getenv),
                      "there is no output folder: HOME is not set; name one with KEL_EM_OUTPUT");
}

}  // namespace front
