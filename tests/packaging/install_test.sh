#!/usr/bin/env bash
# cmake --install of this build into a prefix of its own: kel_em, the
# catalogue disk, the README and its pages, the LICENSE and a desktop entry in their
# places, and the installed kel_em running the installed disk; then the
# sources configured for the programs alone, with GoogleTest and Google
# Benchmark out of reach, as on a machine without the test packages.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/kel_em share/kel_em/disk/kel.BAB share/doc/kel_em/README.md \
  share/doc/kel_em/docs/using.md share/doc/kel_em/docs/images/catalogue.png \
  share/doc/kel_em/LICENSE share/applications/kel_em.desktop share/locale/fr/LC_MESSAGES/kel_em.mo; do
  [ -f "$work/prefix/$f" ] || fail "$f was not installed"
done
[ -x "$work/prefix/bin/kel_em" ] || fail "bin/kel_em is not executable"
# Every program of the built disk, the catalogue and the activity modules
# (DOS programs, which kel_em runs on its processor), there, and the same.
for f in "$build"/disk/kel.BAB "$build"/disk/*.ZUK; do
  [ -e "$f" ] || continue
  cmp -s "$f" "$work/prefix/share/kel_em/disk/${f##*/}" || fail "the disk's ${f##*/} is not installed"
done
[ "$("$work/prefix/bin/kel_em" --version)" = "kel_em $version" ] || fail "--version is not $version"
entry="$work/prefix/share/applications/kel_em.desktop"
grep -q "^Exec=.*KEL_EM_DRIVE=\"$work/prefix/share/kel_em/disk\".*\"$work/prefix/bin/kel_em\"" \
  "$entry" || fail "the desktop entry does not start the installed kel_em on the installed disk"
grep -qx "Type=Application" "$entry" || fail "the desktop entry is not an application's"
grep -q "GPL" "$work/prefix/share/doc/kel_em/LICENSE" || fail "the LICENSE names no licence"

# The installed program on the installed disk, as the desktop entry runs it.
mkdir "$work/home"
printf 'sync\nshot catalogue.png\nkey Esc\n' >"$work/home/script.txt"
(cd "$work/home" && KEL_EM_DISPLAY=headless KEL_EM_DRIVE="$work/prefix/share/kel_em/disk" \
  KEL_EM_LPT1="$work/home/lpt1.prn" KEL_EM_SCRIPT=script.txt KEL_EM_CONFIG= \
  ASAN_OPTIONS=detect_leaks=0 "$work/prefix/bin/kel_em" >/dev/null) ||
  fail "the installed kel_em did not run the installed catalogue"
[ -s "$work/home/catalogue.png" ] || fail "no picture of the installed catalogue"
# Started from a directory without kel.BAB and no KEL_EM_DRIVE, the
# installed kel_em finds the installed disk.
rm "$work/home/catalogue.png"
(cd "$work/home" && KEL_EM_DISPLAY=headless KEL_EM_DRIVE= \
  KEL_EM_LPT1="$work/home/lpt1.prn" KEL_EM_SCRIPT=script.txt KEL_EM_CONFIG= \
  ASAN_OPTIONS=detect_leaks=0 "$work/prefix/bin/kel_em" >/dev/null) ||
  fail "the installed kel_em started without KEL_EM_DRIVE did not find the installed disk"
[ -s "$work/home/catalogue.png" ] || fail "no picture of the catalogue found without KEL_EM_DRIVE"

# The installed kel_em finds its French catalogue beside it, and speaks
# English in the C locale.
said=$(cd "$work/home" && LC_ALL= LANGUAGE= LANG=fr_FR.UTF-8 KEL_EM_DISPLAY=headless \
  KEL_EM_MOUSE=maybe KEL_EM_CONFIG= "$work/prefix/bin/kel_em" 2>&1 >/dev/null) && status=0 || status=$?
[ "$status" -eq 2 ] && [ "$said" = "kel_em: KEL_EM_MOUSE=maybe : indiquez on ou off" ] ||
  fail "the installed kel_em said \"$said\" (status $status) in French"
said=$(cd "$work/home" && LC_ALL=C KEL_EM_DISPLAY=headless KEL_EM_MOUSE=maybe KEL_EM_CONFIG= \
  "$work/prefix/bin/kel_em" 2>&1 >/dev/null) && status=0 || status=$?
[ "$said" = "kel_em: KEL_EM_MOUSE=maybe: use on or off" ] ||
  fail "the installed kel_em said \"$said\" (status $status) in English"

cmake -S "$source" -B "$work/plain" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "the programs do not configure without the test packages"; }
! grep -q "^add_test\|gtest_discover" "$work/plain/CTestTestfile.cmake" 2>/dev/null ||
  fail "the plain build has tests"
echo "install_test: ok"
