#include "front/runner/file_conflicts.h"

#include <cctype>
#include <system_error>
#include <vector>

#include "front/i18n/tr.h"

namespace front {

namespace {

struct Named {
  std::string setting;  // "KEL_EM_SOUND_LOG", "the program kel.BAB", ...
  std::filesystem::path path;
};

// Whether two paths name one file: the same file where both exist (links
// and ./ included), the same place where one does not exist yet.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec)) {
    return std::filesystem::equivalent(a, b, ec);
  }
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

// The files of the drive a program may run: DOS programs by their names and
// any file that starts as an executable does.
bool is_program_file(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".BAB" || ext == ".ZUK" || ext == ".EXE" || ext == ".COM";
}

}  // namespace

std::optional<std::string> file_conflict(const RunnerSettings& settings,
                                         const std::filesystem::path& config_file) {
  static const char* const kPrinters[] = {"KEL_EM_LPT1", "KEL_EM_LPT2", "KEL_EM_LPT3"};
  std::vector<Named> outputs;
  if (settings.sound_log) outputs.push_back({"KEL_EM_SOUND_LOG", *settings.sound_log});
  for (size_t i = 0; i < 3; ++i) {
    // A numbered printout is a new file, which nothing else is.
    if (i == 0 && settings.lpt1_numbered) continue;
    if (!settings.machine.printer_files[i].empty()) {
      outputs.push_back({kPrinters[i], settings.machine.printer_files[i]});
    }
  }
  std::vector<Named> kept;
  if (settings.script) kept.push_back({"KEL_EM_SCRIPT", *settings.script});
  if (!config_file.empty()) kept.push_back({tr("the configuration file"), config_file});
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(settings.drive, ec)) {
    if (entry.is_regular_file(ec) && is_program_file(entry.path())) {
      kept.push_back({tr("the program %s of the drive", entry.path().filename()), entry.path()});
    }
  }
  for (size_t i = 0; i < outputs.size(); ++i) {
    const Named& out = outputs[i];
    const auto conflict = [&](const Named& other) {
      const std::string other_file = other.setting.rfind("KEL_EM_", 0) == 0
                                         ? other.setting + "=" + other.path.string()
                                         : other.setting;
      return tr("%s=%s: the same file as %s, which it would overwrite", out.setting, out.path,
                other_file);
    };
    for (size_t j = 0; j < i; ++j) {
      if (same_file(out.path, outputs[j].path)) return conflict(outputs[j]);
    }
    for (const Named& k : kept) {
      if (same_file(out.path, k.path)) return conflict(k);
    }
  }
  return std::nullopt;
}

}  // namespace front
