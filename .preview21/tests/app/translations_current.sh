#!/bin/sh
# Every text marked VUMO_TEXT in the program has its English in app/qt/translations/vumo_en.ts.
# After marking a new text: `cmake --build build --target update_translations`, then
# translate it in the file.
#   translations_current.sh LUPDATE SOURCE-DIR
set -eu
lupdate=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/app/qt/translations/vumo_en.ts" "$work/vumo_en.ts"
cd "$root"
"$lupdate" -silent -tr-function-alias QT_TRID_NOOP+=VUMO_TEXT -locations none -no-obsolete \
  -extensions cpp,h app data spectrum transport views -ts "$work/vumo_en.ts" 2>/dev/null
if grep -q 'type="unfinished"' "$work/vumo_en.ts"; then
  echo "marked texts with no English translation:" >&2
  grep -B2 'type="unfinished"' "$work/vumo_en.ts" | grep -o 'id="[^"]*"' >&2
  exit 1
fi
