#!/usr/bin/env bash
# Compiles every source of api/, host/ and client/ (the client tools included)
# for 16-bit real mode with the DOS build's own flags
# (sys/dos16/compile_flags.txt): freestanding, without exceptions or RTTI, for
# a 386, so that nothing the real-mode build could not have slips into those
# folders, programs the DOS build does not link included. Object files only:
# nothing is linked.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mapfile -t flags < <(grep -v '^[[:space:]]*$' "$top/sys/dos16/compile_flags.txt")
status=0
count=0
while IFS= read -r -d '' src; do
  count=$((count + 1))
  obj="$out/$(echo "${src#"$top"/}" | tr / _).o"
  if ! g++ "${flags[@]}" -Wall -Wextra -Werror -I"$top/sys/include" -I"$top" -c "$src" -o "$obj"; then
    echo "portability: $src does not build for 16-bit real mode" >&2
    status=1
  fi
done < <(find "$top/api" "$top/host" "$top/client" -name '*.cpp' -print0 | sort -z)
if [ "$count" -eq 0 ]; then
  echo "portability: no sources found in api/, host/ or client/" >&2
  exit 1
fi
[ "$status" -eq 0 ] && echo "portability: $count sources of api/, host/ and client/ build for 16-bit real mode"
exit "$status"
