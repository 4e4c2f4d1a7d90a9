#!/usr/bin/env bash
# Gathers the program's user-visible texts into translations/Corvanta.pot and merges them into every
# translations/<language>.po (new texts come in untranslated; texts gone from the code become obsolete).
# Run from anywhere after changing texts in the code; needs the gettext tools.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$root"

# File names only: line numbers would change the catalogues at every edit of the code.
common=(--add-location=file --from-code=UTF-8 --language=C++ --add-comments=TRANSLATORS: --sort-by-file --no-wrap
  --package-name=Corvanta --msgid-bugs-address=none)
# xgettext warns of every empty literal in the tables; those are not texts.
quiet() { "$@" 2> >(grep -v -e 'Empty msgid' -e 'gettext("") returns' -e 'meta information, not' >&2); }
utf8() { sed -i 's/charset=CHARSET/charset=UTF-8/' "$1"; }
mapfile -t sources < <(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)

# Texts marked where they are used, and the menu rows' labels (the command table's row makers take the label
# second and the help text fourth; one keyword can name one argument per pass, hence two passes).
quiet xgettext "${common[@]}" -o "$tmp/marked.pot" -k_ -kwxTRANSLATE -kwxGetTranslation -kwxPLURAL:1,2 \
  -kItem:2 -kCheckItem:2 -kRadioItem:2 -kSubmenu:1 -kRecentDrills:1 "${sources[@]}" translations/data-texts.txt
quiet xgettext "${common[@]}" -o "$tmp/help.pot" -k -kItem:4 -kCheckItem:4 -kRadioItem:4 "${sources[@]}"
utf8 "$tmp/marked.pot"
utf8 "$tmp/help.pot"

# Tables of texts that are translated where they are shown (menu titles, tool captions, tool tips, panel
# labels): every literal of the files that hold such tables, less what is plainly not a text for a person
# (log lines, identifiers, file names, formats without words).
mapfile -t tables < <( (grep -rlE 'wxGetTranslation\([^"]' src; grep -rlE 'ToolRow|CommandMenu' src --include='*.cpp') | LC_ALL=C sort -u)
quiet xgettext "${common[@]}" -o "$tmp/tables-all.pot" -a "${tables[@]}"
utf8 "$tmp/tables-all.pot"
msggrep --no-wrap -v -K -E \
  -e '::|^wx|^ *$|^[^A-Za-z]*$|[A-Za-z0-9]_[A-Za-z0-9]|^[a-z0-9.]+$|^[A-Za-z]+[a-z][A-Z][A-Za-z0-9]*$' \
  -e '\.(png|tga|jpg|jpeg|gif|bmp|cfg|uni|drl|crv|Crv|prp|cnv|json|txt|xml|mp3|wav|ini|log|tmp|csf|xsf|cmf|crf|caf)$' \
  -e '^(true|false|True|False|SELECTION2?|COPY|Editform|-temp|RGB|TEMP|Tahoma|wxSkinCheckBox)$|/$|[/\\][A-Za-z]|^[A-Z][a-z]+\.[A-Z]|^[A-Z][a-z]+[A-Z][A-Za-z]*: ' \
  -e "^$(printf '\t')" \
  "$tmp/tables-all.pot" -o "$tmp/tables.pot"

msgcat --use-first --add-location=file --no-wrap --sort-by-file "$tmp/marked.pot" "$tmp/help.pot" "$tmp/tables.pot" -o "$tmp/all.pot"
# The header's creation date would make every run a change.
sed -e '/^"POT-Creation-Date:/d' "$tmp/all.pot" > "$here/Corvanta.pot"

for po in "$here"/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --add-location=file --no-wrap --no-fuzzy-matching --sort-by-file --update --backup=none "$po" "$here/Corvanta.pot"
done
echo "extract: $(grep -c '^msgid "' "$here/Corvanta.pot") texts in translations/Corvanta.pot"
