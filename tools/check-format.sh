#!/usr/bin/env bash
# Every C++ source and header that git tracks (or would track) is formatted as
# the repository's .clang-format says; each file that is not is named.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 1; }
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
report=$(clang-format --style=file --dry-run "${existing[@]}" 2>&1 || true)
bad=$(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*-Wclang-format-violations.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  while IFS= read -r f; do
    echo "format: $f is not formatted as .clang-format says (clang-format -i $f)" >&2
  done <<< "$bad"
  exit 1
fi
echo "format: ${#existing[@]} files formatted as .clang-format says"
