#!/usr/bin/env bash
# Cross-builds Vumo for 64-bit Windows and packs it:
#   build/windows/vumo-<version>-win64/            the program's folder, as installed
#   build/windows/vumo-<version>-win64.zip         the same folder, portable
#   build/windows/vumo-<version>-win64-setup.exe   the installer (NSIS)
# Qt for Windows comes from tools/windows/qt.sh (built once per machine).
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
out=$source/build/windows
jobs=${VUMO_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}  # one compiler can take 1 GB

qt=$(bash tools/windows/qt.sh)
program_build=$out/program
"$qt/bin/qt-cmake" -S . -B "$program_build" -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
  -DVUMO_BUILD_APP=ON -DVUMO_BUILD_TESTS=OFF -DVUMO_BUILD_BENCHMARKS=OFF >/dev/null
ninja -C "$program_build" -j"$jobs" vumo vumo-batch >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$program_build/CMakeCache.txt")
publisher=$(sed -n 's/^VUMO_PUBLISHER:INTERNAL=//p' "$program_build/CMakeCache.txt")
name=vumo-$version-win64
folder=$out/$name
rm -rf "$folder"
mkdir -p "$folder/platforms" "$folder/licenses"

# --- the program's folder ------------------------------------------------------------------
cp "$program_build/app/qt/vumo.exe" "$program_build/tools/batch/vumo-batch.exe" "$folder/"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp physics-data/ICRU.dat physics-data/Mus_Vumo.dat "$folder/"
# Qt's own texts (the buttons of message boxes, the text boxes' menus) in both languages,
# in the folder that qt.conf names.
mkdir -p "$folder/translations"
cp /usr/share/qt6/translations/qtbase_ja.qm /usr/share/qt6/translations/qtbase_en.qm "$folder/translations/"
printf '[Paths]\r\nTranslations = translations\r\n' >"$folder/qt.conf"

# The DLLs the executables and the plugin import, and theirs in turn, from the Qt prefix and
# the MinGW runtime; a name found in neither is a Windows system DLL.
find_dll() {
  local found
  if [ -f "$qt/bin/$1" ]; then echo "$qt/bin/$1"; return; fi
  found=$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")
  [ "$found" != "$1" ] && [ -f "$found" ] && echo "$found"
  return 0
}
pending=("$folder"/*.exe "$folder"/platforms/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    [ -f "$folder/$dll" ] && continue
    path=$(find_dll "$dll")
    [ -n "$path" ] || continue
    cp "$path" "$folder/$dll"
    pending+=("$folder/$dll")
  done
done
x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.exe "$folder"/*.dll "$folder"/platforms/*.dll

# Licences: Vumo's, Qt's (LGPL 3, which builds on the GPL 3) and the MinGW runtime's (GCC's
# runtime libraries and winpthreads).
cp /usr/share/doc/libqt6core6/copyright "$folder/licenses/Qt-copyright.txt"
cp /usr/share/common-licenses/LGPL-3 "$folder/licenses/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$folder/licenses/GPL-3.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$folder/licenses/MinGW-GCC-runtime-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$folder/licenses/MinGW-w64-copyright.txt"
cp packaging/copyright "$folder/licenses/Vumo-copyright.txt"
qt_source=$(sed -n 's/^source //p' "$qt/.complete")
# Windows text files: CRLF line ends, and the read-me's UTF-8 marked by a BOM, so that
# Notepad on older systems shows them too.
{
  printf '\xef\xbb\xbf'
  sed -e "s/@VERSION@/$version/" -e "s/@QT_SOURCE_VERSION@/$qt_source/" packaging/windows/readme.txt
} >"$folder/readme.txt"
sed -i 's/$/\r/' "$folder/readme.txt" "$folder"/licenses/*.txt

# --- the portable zip ----------------------------------------------------------------------
rm -f "$out/$name.zip"
(cd "$out" && zip -qr9 "$name.zip" "$name")

# --- the installer -------------------------------------------------------------------------
# The install and uninstall lists, one line per file, so that the uninstaller removes
# exactly what was installed and nothing else that may share the folder.
files=$out/installer-files.nsh
: >"$files.install"
: >"$files.uninstall"
(cd "$folder" && find . -type d | sort) | while read -r dir; do
  dir=${dir#./}
  win=${dir//\//\\}
  [ "$dir" = . ] && win=""
  echo "SetOutPath \"\$INSTDIR${win:+\\$win}\"" >>"$files.install"
  find "$folder/$dir" -maxdepth 1 -type f | sort | while read -r file; do
    echo "File \"$file\"" >>"$files.install"
    echo "Delete \"\$INSTDIR\\${win:+$win\\}$(basename "$file")\"" >>"$files.uninstall"
  done
done
(cd "$folder" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
  dir=${dir#./}
  echo "RMDir \"\$INSTDIR\\${dir//\//\\}\"" >>"$files.uninstall"
done
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DPUBLISHER="$publisher" \
  -DFILES_INSTALL="$files.install" -DFILES_UNINSTALL="$files.uninstall" \
  -DICON="$program_build/vumo.ico" -DOUTFILE="$out/$name-setup.exe" \
  packaging/windows/vumo.nsi
rm -f "$files.install" "$files.uninstall"
echo "Wrote $out/$name-setup.exe and $out/$name.zip"
