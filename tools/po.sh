#!/usr/bin/env bash
# kel_em's message catalogues (po/). `tools/po.sh update` makes
# po/kel_em.pot anew from every tr("...") and tr_noop("...") of front/
# (xgettext) and merges it into each po/<language>.po of po/LINGUAS
# (msgmerge), whose new messages are then translated and whose changed ones,
# marked fuzzy, checked. `tools/po.sh check`, a test, fails when the pot is
# not the sources' messages, or a translation is missing, fuzzy, or breaks
# its message's format directives (msgfmt --check).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
mode=${1:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# File names without line numbers, so that an edit elsewhere in a file
# leaves the pot as it was.
find front -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$work/files"
xgettext --files-from="$work/files" --language=C++ --from-code=UTF-8 --keyword \
  --keyword=tr --keyword=tr_noop --add-comments=TRANSLATORS: --flag=tr:1:c-format --flag=tr_noop:1:c-format \
  --add-location=file --package-name=kel_em --output="$work/kel_em.pot" 2>"$work/xgettext.log" ||
  { cat "$work/xgettext.log" >&2; exit 1; }
without_date() { grep -v '^"POT-Creation-Date:' "$1"; }
languages=$(grep -v '^#' po/LINGUAS)

case "$mode" in
  update)
    if ! cmp -s <(without_date "$work/kel_em.pot") <(without_date po/kel_em.pot 2>/dev/null); then
      cp "$work/kel_em.pot" po/kel_em.pot
    fi
    for l in $languages; do
      msgmerge --quiet --update --backup=none --add-location=file "po/$l.po" po/kel_em.pot
      msgfmt --check --statistics --output-file=/dev/null "po/$l.po"
    done
    ;;
  check)
    status=0
    if ! cmp -s <(without_date "$work/kel_em.pot") <(without_date po/kel_em.pot); then
      echo "po/kel_em.pot is not the messages of the sources; run tools/po.sh update" >&2
      diff <(without_date po/kel_em.pot) <(without_date "$work/kel_em.pot") >&2 || true
      status=1
    fi
    for l in $languages; do
      stats=$(msgfmt --check --statistics --output-file=/dev/null "po/$l.po" 2>&1) || {
        echo "po/$l.po: $stats" >&2
        status=1
        continue
      }
      if [[ $stats == *fuzzy* || $stats == *untranslated* ]]; then
        echo "po/$l.po: $stats" >&2
        status=1
      fi
      # Every message of the pot translated, and none but those.
      msgcmp "po/$l.po" po/kel_em.pot || status=1
      msgcmp --use-untranslated po/kel_em.pot "po/$l.po" || status=1
    done
    exit "$status"
    ;;
  *)
    echo "usage: $0 update | check" >&2
    exit 2
    ;;
esac
