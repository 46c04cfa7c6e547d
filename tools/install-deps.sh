#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs: "main" for the main job
# (the programs alone, what tools/run.sh builds), "all" (the default) for the
# tests as well. As root it uses apt-get; otherwise it only says what is
# missing.
set -euo pipefail
main=(
  cmake g++ g++-multilib make pkg-config
  libpng-dev zlib1g-dev
  libseccomp-dev  # the sandbox of the programs that run as child processes
  libx86emu-dev  # the processor that runs the DOS programs
  libsdl2-dev  # the window front end
  libavformat-dev libavcodec-dev libavutil-dev  # the window's video capture, Matroska
  console-data  # the code page 437 console fonts of the text modes
  gettext  # msgfmt compiles the translations (po/); xgettext checks them
)
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xauth x11-xkb-utils  # the window's tests
  clang-format  # the test command checks the formatting
  dosbox  # a PC for the DOS build's tests
  nasm bcc elks-libc  # the processor's test programs, from two toolchains
  clang libclang-rt-14-dev  # the fuzzers (libFuzzer, with ASan and UBSan)
)
case "${1:-all}" in
  main) packages=("${main[@]}") ;;
  all) packages=("${main[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [main | all]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]} (run as root, or install them with apt-get)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
