#!/usr/bin/env bash
# Every relative link of README.md and docs/*.md, Markdown's [text](target)
# and an image's src="target", leads to a file or folder of the tree, and a
# link to a heading of a page (page.md#heading, or #heading within the page)
# to a heading that page has, named as GitHub names its anchors. Each link
# that does not is named with its page and line. Web addresses are not
# looked at.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# GitHub's anchors of a page's headings: lower case, punctuation but '-' and
# '_' dropped, spaces made '-'.
anchors() {
  grep -E '^#{1,6} ' "$1" | sed -E 's/^#+ +//' | tr 'A-Z' 'a-z' |
    sed -E 's/[^a-z0-9 _-]//g; s/ /-/g'
}

bad=0
count=0
for page in README.md docs/*.md; do
  dir=$(dirname "$page")
  while IFS=: read -r line target; do
    case "$target" in http://* | https://* | mailto:*) continue ;; esac
    count=$((count + 1))
    file=${target%%#*}
    [ "$file" = "$target" ] && fragment= || fragment=${target#*#}
    path=$page
    [ -n "$file" ] && path="$dir/$file"
    if [ ! -e "$path" ]; then
      echo "doc links: $page line $line: $target: $file is not there" >&2
      bad=1
    elif [ -n "$fragment" ] && ! anchors "$path" | grep -qxF "$fragment"; then
      echo "doc links: $page line $line: $target: $path has no heading #$fragment" >&2
      bad=1
    fi
  done < <(grep -no -e '](\([^) ]*\))' -e 'src="[^"]*"' "$page" |
    sed -e 's/^\([0-9]*\):](\(.*\))$/\1:\2/' -e 's/^\([0-9]*\):src="\(.*\)"$/\1:\2/')
done
[ "$bad" -eq 0 ] || exit 1
echo "doc links: $count relative links, each to a file and heading that are there"
