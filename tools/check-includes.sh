#!/usr/bin/env bash
# The include rules of the layers: programs (host/, client/ and the shared
# library api/) include only the program interface (sys/regs.h, sys/machine.h,
# sys/program.h), the shared library, their own folder's headers and a few
# freestanding standard headers; pc/ and sys/ never include a program or the
# front ends, and sys/ includes nothing of pc/; inside host/, a subsystem
# reaches the others only through their public headers (below). Each
# offending line is named with its file, its line and the rule it breaks.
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

# Inside host/, each folder directly under it is a subsystem: base (the
# host's record and what every subsystem needs), blocks, input, printer,
# screen, services, shell, sound. A subsystem includes host/base/, its own
# folder (sub-folders included) and, of the other subsystems, only their
# public headers: the ones listed here, and the state headers that
# host/base/host_state.h gathers into the host's record. host/base/ includes
# of the other subsystems only those state headers.
host_public_headers=(
  # blocks: its services
  host/blocks/block_services.h
  # input: its services; the mouse's set-up and the pointer's tick for the shell
  host/input/keyboard_services.h
  host/input/light_pen_services.h
  host/input/mouse_hook.h
  host/input/mouse_setup.h
  # printer: the hard copy (service 32, Print Screen)
  host/printer/hard_copy.h
  # screen: its services, character output, the cursor and the colour rules
  # for the other subsystems, the accent sequence, the adapter table
  host/screen/accent_letters.h
  host/screen/adapters/adapter_ops.h
  host/screen/graphics/circle.h
  host/screen/graphics/draw_point.h
  host/screen/graphics/invert.h
  host/screen/graphics/line.h
  host/screen/graphics/read_point_colour.h
  host/screen/planes/clear_cells.h
  host/screen/planes/colours.h
  host/screen/planes/scroll.h
  host/screen/text/char_output.h
  host/screen/text/char_pen.h
  host/screen/text/cursor.h
  host/screen/text/fonts.h
  # services: INT 61h, which the shell installs
  host/services/dispatcher.h
  # shell: services 10 and 29
  host/shell/graphics_mode.h
  # sound: its services, and the bell of character output
  host/sound/notes.h
  host/sound/speaker.h
)
host_state_headers=()
while IFS= read -r h; do
  host_state_headers+=("$h")
done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\(host\/[^"]*\)".*/\1/p' host/base/host_state.h |
  grep -v '^host/base/')

in_list() {
  local item=$1
  shift
  local entry
  for entry in "$@"; do [[ $entry == "$item" ]] && return 0; done
  return 1
}

check_host_subsystem_file() {
  local file=$1
  local rest=${file#host/}
  if [[ $rest != */* ]]; then
    fail "$file" 1 "a host file lies in a subsystem's folder (host/<subsystem>/), not in host/ itself"
    return
  fi
  local own=${rest%%/*}
  while IFS=: read -r line text; do
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"(host/[^\"]+)\" ]] || continue
    local h=${BASH_REMATCH[1]}
    local other=${h#host/}
    other=${other%%/*}
    if [[ $other == "$own" || $other == base ]]; then continue; fi
    if in_list "$h" "${host_state_headers[@]}"; then continue; fi
    if [[ $own == base ]]; then
      fail "$file" "$line" "host/base/ includes of the other subsystems only the state headers that host/base/host_state.h gathers, not \"$h\""
    elif in_list "$h" "${host_public_headers[@]}"; then
      continue
    else
      fail "$file" "$line" "host/$own/ includes of host/$other/ only its public headers (tools/check-includes.sh lists them) and the state headers of host/base/host_state.h, not \"$h\""
    fi
  done < <(grep -n '#[[:space:]]*include' "$file" || true)
}

check_machine_file() {
  local file=$1
  while IFS=: read -r line text; do
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"(host|client|api|front)/ ]]; then
      fail "$file" "$line" "the machine's side includes a program or a front end: ${text#*#include }"
    elif [[ $file == sys/* && $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"pc/ ]]; then
      fail "$file" "$line" "the program interface includes the machine: ${text#*#include }"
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
for h in "${host_public_headers[@]}"; do
  [ -f "$h" ] || fail tools/check-includes.sh "$(grep -n -m1 "^  $h\$" "$0" | cut -d: -f1)" \
    "the public header $h is listed but does not exist"
done
while IFS= read -r -d '' file; do
  check_host_subsystem_file "$file"
done < <(find host \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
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
[ "$status" -eq 0 ] &&
  echo "include rules: $count files keep to their layer's includes, host/'s subsystems to theirs"
exit "$status"
