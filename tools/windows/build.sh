#!/usr/bin/env bash
# Cross-builds Vumo for 64-bit Windows and packs it:
#   build/windows/vumo-<version>-win64/            the program's folder, as installed
#   build/windows/vumo-<version>-win64.zip         the same folder, portable
#   build/windows/vumo-<version>-win64-setup.exe   the installer (NSIS)
#   build/windows/vumo-<version>-win64.msi         the same for deployment tools (wixl)
#   build/windows/SHA256SUMS                       the SHA-256 of the three
# Qt for Windows comes from tools/windows/qt.sh (built once per machine). With
# VUMO_SIGN_PFX and VUMO_SIGN_PASSWORD set, every executable and DLL, the uninstaller, the
# setup file and the MSI are signed (tools/windows/sign.sh). With --tests the same build
# folder holds the core's test suite too, for tools/windows/test.sh to run under Wine: the
# core is compiled for Windows once.
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
out=$source/build/windows
jobs=${VUMO_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}  # one compiler can take 1 GB

tests=OFF
targets=(vumo vumo-batch)
if [ "${1:-}" = --tests ]; then
  tests=ON
  targets=()  # everything, the tests included
fi

qt=$(bash tools/windows/qt.sh)
program_build=$out/program
# No path of this machine in the executables: the checkout is "vumo" to the compiler.
"$qt/bin/qt-cmake" -S . -B "$program_build" -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$source=vumo" -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 \
  -DVUMO_BUILD_APP=ON -DVUMO_BUILD_TESTS="$tests" -DVUMO_BUILD_BENCHMARKS=OFF >/dev/null
ninja -C "$program_build" -j"$jobs" "${targets[@]}" >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$program_build/CMakeCache.txt")
VUMO_WEBSITE=$(sed -n 's/^VUMO_WEBSITE:STRING=//p' "$program_build/CMakeCache.txt")
export VUMO_WEBSITE  # the publisher's address in the signatures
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
# The lessons' worksheets, to print from a browser (the program saves them as PDFs too).
mkdir -p "$folder/worksheets"
cp app/qt/help/worksheets/*.html "$folder/worksheets/"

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
# Every executable and DLL, so that a publisher rule of WDAC or Smart App Control covers all
# that the program loads.
find "$folder" -type f \( -name '*.exe' -o -name '*.dll' \) -print0 | xargs -0 bash tools/windows/sign.sh

# Licences: Vumo's, Qt's (LGPL 3, which builds on the GPL 3) and the MinGW runtime's (GCC's
# runtime libraries and winpthreads), from Debian's copyright files. These point to the
# whole licence texts in /usr/share/common-licenses, which Windows does not have: every text
# they name is shipped beside them, and the pointers name those files instead (GPL-3.txt).
cp /usr/share/doc/libqt6core6/copyright "$folder/licenses/Qt-copyright.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$folder/licenses/MinGW-GCC-runtime-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$folder/licenses/MinGW-w64-copyright.txt"
sed 's| in /usr/share/vumo | |' packaging/copyright >"$folder/licenses/Vumo-copyright.txt"
referenced=$(grep -oh '/usr/share/common-licenses/[A-Za-z0-9.-]*[A-Za-z0-9]' "$folder"/licenses/*.txt |
  sed 's|.*/||')
# The longest names first, so that GPL-2 is replaced before GPL.
for licence in $(printf '%s\n' LGPL-3 GPL-3 $referenced | sort -u | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2); do
  text=$(readlink -f "/usr/share/common-licenses/$licence")  # GPL is GPL-3, LGPL is LGPL-3
  cp "$text" "$folder/licenses/$(basename "$text").txt"
  sed -i "s|/usr/share/common-licenses/$licence|$(basename "$text").txt|g" "$folder"/licenses/*.txt
done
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

# --- the installers, and the checksums of what a release publishes --------------------------
bash tools/windows/pack.sh "$folder" "$version" "$program_build/vumo.ico" "$out/$name"
(cd "$out" && sha256sum "$name-setup.exe" "$name.msi" "$name.zip" >SHA256SUMS)
echo "Wrote $out/$name-setup.exe, $name.msi, $name.zip and SHA256SUMS"
