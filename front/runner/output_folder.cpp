/*
 * Decides where output files go and hands out numbered files there. Choosing the folder creates
 * nothing: the directory is made when make or claim is called. A folder with an empty path carries
 * the reason there is none, which is reported only when it is needed.
 */
#include "front/runner/output_folder.h"

#include <system_error>
#include <utility>

#include "front/i18n/tr.h"
#include "front/runner/user_dirs.h"

namespace front {

OutputFolder::OutputFolder(const std::filesystem::path& path, std::string why_none)
    : why_none_(std::move(why_none)) {
  std::error_code ec;
  // Made absolute now, so that a later change of the current directory does not move the folder.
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
  // The second test catches a path that is still no directory although no error was reported.
  if (ec || !std::filesystem::is_directory(path_, ec)) {
    // TRANSLATORS: the folder, then the system's reason.
    *error = tr("the output folder %s cannot be made: %s; name another with KEL_EM_OUTPUT", path_,
                ec ? ec.message() : tr("not a directory"));
    return false;
  }
  return true;
}

std::optional<ClaimedFile> OutputFolder::claim(const NumberedName& name, int first, int last,
                                               std::string* error) const {
  // Checked at each claim, so a folder deleted since the last one is made again.
  if (!make(error)) return std::nullopt;
  std::string why;
  std::optional<ClaimedFile> claimed = claim_numbered_file(path_, name, first, last, &why);
  if (!claimed) *error = tr("nothing can be written into the output folder: %s", why);
  return claimed;
}

std::filesystem::path default_output_folder(const Getenv& getenv) {
  const std::filesystem::path pictures = user_dir(getenv, "PICTURES");
  // An empty path must stay empty: joined with "kel_em" it would name a folder in the current
  // directory.
  return pictures.empty() ? pictures : pictures / "kel_em";
}

std::optional<OutputFolder> read_output_folder(const Getenv& getenv, std::string* error) {
  const char* named = getenv("KEL_EM_OUTPUT");
  if (named != nullptr && *named != '\0') {
    std::error_code ec;
    // A path that does not exist yet is accepted, as make can create it.
    if (std::filesystem::exists(named, ec) && !std::filesystem::is_directory(named, ec)) {
      *error = tr("KEL_EM_OUTPUT=%s: not a directory", named);
      return std::nullopt;
    }
    return OutputFolder(named, {});
  }
  return OutputFolder(
      default_output_folder(getenv),
      tr("there is no output folder: HOME is not set; name one with KEL_EM_OUTPUT"));
}

}  // namespace front
