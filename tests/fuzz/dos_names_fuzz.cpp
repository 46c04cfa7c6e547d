// DOS names of any bytes against a drive directory that holds files, a
// subdirectory, a FIFO and links inside and outside it: a name is refused or
// leads to an entry inside the directory, never outside, and the 8.3 cut
// and the code page 437 spelling keep their shape.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/dos/dos_names.h"
#include "pc/dos/drive.h"

namespace {

namespace fs = std::filesystem;

struct Setup {
  fs::path root;
  fs::path outside;
  Setup() {
    const fs::path base =
        fs::temp_directory_path() / ("dos_names_fuzz_" + std::to_string(getpid()));
    root = base / "drive";
    outside = base / "outside";
    fs::create_directories(root / "Sub" / "Deeper");
    fs::create_directories(outside);
    std::ofstream(root / "Kel.BAB") << "x";
    std::ofstream(root / "Sub" / "a.txt") << "x";
    std::ofstream(root / "\xC3\xA9t\xC3\xA9.txt") << "x";
    std::ofstream(outside / "secret.txt") << "x";
    fs::create_directory_symlink(outside, root / "escape");
    fs::create_symlink(outside / "secret.txt", root / "peek.txt");
    fs::create_symlink("Kel.BAB", root / "same.bab");
    mkfifo((root / "pipe").c_str(), 0600);
  }
};

const Setup& setup() {
  static const Setup s;
  return s;
}

bool inside(const fs::path& root, const fs::path& p) {
  std::error_code ec;
  const fs::path real_root = fs::weakly_canonical(root, ec);
  const fs::path real = fs::weakly_canonical(p, ec);
  auto r = real_root.begin();
  auto q = real.begin();
  for (; r != real_root.end(); ++r, ++q) {
    if (q == real.end() || *q != *r) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200) return 0;
  const std::string name(reinterpret_cast<const char*>(data), size);
  const Setup& s = setup();
  const pc::dos::Drive drive(s.root, 'C');
  const pc::dos::Drive::Resolved r = drive.resolve(name);
  if (r.error == 0 && r.device == pc::dos::Device::kNone) {
    // What a name leads to, or would create, lies inside the drive.
    if (!inside(s.root, r.exists ? r.host : r.host.parent_path())) __builtin_trap();
  }
  if (const auto cut = pc::dos::cut_to_8_3(name)) {
    const size_t dot = cut->find('.');
    if (*cut != "." && *cut != ".." &&
        (std::min(dot, cut->size()) > 8 || (dot != std::string::npos && cut->size() - dot > 4))) {
      __builtin_trap();
    }
  }
  // Code page 437 there and back is the identity for what DOS can spell.
  if (const auto spelt = pc::dos::dos_name_of(pc::dos::host_name_of(name))) {
    bool spellable = true;
    for (const char c : name) spellable = spellable && uint8_t(c) >= 0x20;
    if (spellable && *spelt != name) __builtin_trap();
  }
  return 0;
}
