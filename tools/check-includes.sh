#!/usr/bin/env bash
# The include rules of the layers: programs (host/, client/ and the shared
# library api/) include only the program interface (sys/regs.h, sys/machine.h,
# sys/program.h), the shared library, their own folder's headers and a few
# freestanding standard headers; pc/ and sys/ never include a program or the
# front ends. Each offending line is named with its file and line.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
status=0
fail() {
  echo "include rules: $1:$2: $3" >&2
  status=1
}
# The standard headers a freestanding program may use.
freestanding='^(cstdint|cstddef|climits|cstdarg|limits|new|type_traits)$'
program_interface='^sys/(regs|machine|program)\.h$'

check_program_file() {
  local file=$1 own=$2
  while IFS=: read -r line text; do
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^>]+)\> ]]; then
      local h=${BASH_REMATCH[1]}
      [[ $h =~ $freestanding ]] || fail "$file" "$line" "<$h> is not a freestanding header"
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      local h=${BASH_REMATCH[1]}
      if [[ $h =~ $program_interface || $h == api/* || $h == "$own"/* ]]; then continue; fi
      fail "$file" "$line" "\"$h\" is outside the program interface, the shared library and $own/"
    fi
  done < <(grep -n '#[[:space:]]*include' "$file" || true)
}

check_machine_file() {
  local file=$1
  while IFS=: read -r line text; do
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"(host|client|api|front)/ ]]; then
      fail "$file" "$line" "the machine's side includes a program or a front end: ${text#*#include }"
    fi
  done < <(grep -n '#[[:space:]]*include' "$file" || true)
}

# An activity module (a folder of client/ built with kel_add_module) builds
# on the module kit alone: client/module_kit/, its own folder, and the
# freestanding headers.
check_module_file() {
  local file=$1 own=$2
  while IFS=: read -r line text; do
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      local h=${BASH_REMATCH[1]}
      if [[ $h == client/module_kit/* || $h == "$own"/* ]]; then continue; fi
      fail "$file" "$line" "\"$h\" is outside the module kit (client/module_kit/) and $own/"
    fi
  done < <(grep -n '#[[:space:]]*include' "$file" || true)
}

count=0
for own in host client api; do
  [ -d "$own" ] || continue
  while IFS= read -r -d '' file; do
    count=$((count + 1))
    check_program_file "$file" "$own"
  done < <(find "$own" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
done
for cmake_file in client/*/CMakeLists.txt; do
  grep -q '^kel_add_module(' "$cmake_file" || continue
  module=$(dirname "$cmake_file")
  while IFS= read -r -d '' file; do
    check_module_file "$file" "$module"
  done < <(find "$module" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
done
while IFS= read -r -d '' file; do
  count=$((count + 1))
  check_machine_file "$file"
done < <(find pc sys \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ "$status" -eq 0 ] && echo "include rules: $count files keep to their layer's includes"
exit "$status"
