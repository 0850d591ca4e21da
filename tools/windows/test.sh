#!/usr/bin/env bash
# The Windows build under Wine, after tools/windows/build.sh and the Linux build in build/:
#   1. the core's GoogleTest suite, cross-built, run by CTest through Wine;
#   2. vumo-batch.exe against the Linux vumo-batch at a fixed clock: the same JSON, and
#      traces with the same operations and coordinates within 1e-6 of a unit;
#   3. the installer, silent, in a fresh prefix: the files, shortcuts and uninstall entry;
#      the installed program on a virtual screen of 1920 × 1080 at 100 % and at 150 %;
#      vumo-batch.exe with its files in a folder named in Japanese; the silent uninstall;
#      /NODESKTOP, a /D= on a missing drive, the per-user install; the MSI over an older
#      MSI, its downgrade refused and its removal;
#   4. a prefix with the Japanese system locale (code page 932): the install over a test
#      0.9.0 with one more file in another folder, the program's start, the Japanese data
#      folder, the downgrade and the install while vumo.exe runs both refused, the removal.
# Every Wine command runs under a time limit; the prefixes live in build/windows/test.
# Before all that, the executables' subsystems, resources and manifests, that no builder's
# path is left in a shipped file, and the signatures of the test certificate that dev.sh
# windows-test signs the build with.
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
out=$source/build/windows
jobs=${VUMO_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}  # one compiler can take 1 GB
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
scratch=$out/test
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/program/CMakeCache.txt")
deployed=$out/vumo-$version-win64
setup=$out/vumo-$version-win64-setup.exe
msi=$out/vumo-$version-win64.msi
linux_batch=$source/build/tools/batch/vumo-batch
certificate=$out/test-certificate/vumo-test.pem

# No menu entries of the host's desktop for the shortcuts that the installs make.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d" LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY  # only the window tests have a display, their own

step() { echo "== windows-test: $* (at ${SECONDS} s)"; }
fail() {
  echo "windows-test: FAILED: $*" >&2
  exit 1
}
in_wine() {  # in_wine SECONDS program arguments...
  local limit=$1
  shift
  timeout -k 10 "$limit" "$wine" "$@"
}
settle() { timeout -k 10 120 "$wineserver" -w; }  # every process of the prefix has ended

prefixes=()
stop_prefixes() {
  for prefix in "${prefixes[@]}"; do WINEPREFIX=$prefix timeout 30 "$wineserver" -k 2>/dev/null || true; done
}
trap stop_prefixes EXIT

# A new prefix, with the host's CJK font in its font folder and the screen's size taken
# from the X server itself (Xvfb's RandR output shows as disconnected to Wine, which
# would then assume 1024 × 768).
new_prefix() {
  export WINEPREFIX=$1
  prefixes+=("$WINEPREFIX")
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  in_wine 300 wineboot --init >/dev/null 2>&1 || fail "wineboot in $WINEPREFIX"
  in_wine 60 reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null
  settle
  cp /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc "$WINEPREFIX/drive_c/windows/Fonts/"
  # The user's Desktop, Documents and the like are links to the host's home folder; the
  # per-user shortcuts go into folders of the prefix instead.
  local folder
  for folder in "$WINEPREFIX/drive_c/users/$(id -un)"/*; do
    if [ -L "$folder" ]; then rm "$folder" && mkdir "$folder"; fi
  done
}

rm -rf "$scratch"
mkdir -p "$scratch"

step "the executables: a GUI and a console program, with icon and version resources"
subsystem() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem[[:space:]]*0*\([0-9]*\).*/\1/p'; }
[ "$(subsystem "$deployed/vumo.exe")" = 2 ] || fail "vumo.exe is not a GUI program"
[ "$(subsystem "$deployed/vumo-batch.exe")" = 3 ] || fail "vumo-batch.exe is not a console program"
for exe in vumo.exe:軟部組織 vumo-batch.exe:画面なし; do
  japanese=${exe#*:}
  exe=${exe%:*}
  wrestool -l "$deployed/$exe" | grep -q 'type=group_icon' || fail "$exe has no icon"
  strings -el "$deployed/$exe" | grep -qFx "$version" || fail "$exe has no version resource of $version"
  python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
for text in sys.argv[2:]:
    if text.encode("utf-16-le") not in data:
        sys.exit(f"no {text} in the version resource")' "$deployed/$exe" LegalCopyright \
    "Copyright 2026 the Vumo developers" 041104B0 "$japanese" || fail "$exe: version resource"
  # The application manifest: the supported systems (8.1; 10 and 11 share one id), long
  # paths, Qt's own DPI awareness, and the rights of whoever starts it.
  manifest=$(wrestool -x --raw -t 24 "$deployed/$exe")
  for needed in '{1f676c76-80e1-4239-95bb-83d0f6d0da78}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' \
    '<longPathAware[^>]*>true<' '<dpiAwareness[^>]*>PerMonitorV2<' 'level="asInvoker"'; do
    grep -q "$needed" <<<"$manifest" || fail "$exe: no $needed in its manifest"
  done
done
echo "both have their icon, version resources in English and Japanese, and their manifest"

step "no builder's path in a shipped file"
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vumo
while read -r file; do
  found=$({ strings -a "$file"; strings -a -el "$file"; } |
    grep -F -e "$cache" -e "$source" -e /home -e /root -e /usr/share | head -n 3 || true)
  [ -z "$found" ] || fail "${file#"$deployed"/} holds: $found"
done < <(find "$deployed" -type f | sort)
echo "none of $(find "$deployed" -type f | wc -l) files holds $cache, $source, /home, /root or /usr/share"

step "the signatures of the test certificate"
[ -f "$certificate" ] || fail "no $certificate: run bash dev.sh windows-test, which signs the build with it"
verify() {
  osslsigncode verify -CAfile "$certificate" -in "$1" >"$scratch/verify.txt" 2>&1 ||
    { cat "$scratch/verify.txt"; fail "${1##*/}: its signature does not verify"; }
}
for file in "$deployed/vumo.exe" "$deployed/vumo-batch.exe" "$setup" "$msi"; do verify "$file"; done
echo "vumo.exe, vumo-batch.exe, the setup file and the MSI are signed (the uninstaller: after the install)"

# --- 1. the core suite --------------------------------------------------------------------
step "core tests under Wine"
new_prefix "$scratch/prefix-core"
runtime_dll() { dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")"; }
export WINEPATH="$(runtime_dll libstdc++-6.dll);$(runtime_dll libwinpthread-1.dll)"
tests_build=$out/core-tests
cmake -S . -B "$tests_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
  -DVUMO_BUILD_APP=OFF -DVUMO_BUILD_BENCHMARKS=OFF >/dev/null
ninja -C "$tests_build" -j"$jobs" >/dev/null
# One wineserver for the whole suite, with the prefix's services up before tests start side
# by side: started and left by each test in turn, the server ends between two of them, and
# a test that connects just then fails ("recvmsg: Connection reset by peer") or never ends.
# A test that still meets such a start gets one more try; each takes seconds.
"$wineserver" -p
in_wine 60 cmd /c exit 0
ctest --test-dir "$tests_build" -j"$jobs" --timeout 120 --repeat until-pass:2 --output-on-failure
"$wineserver" -k
unset WINEPATH

# --- 2. the same histories as on Linux -------------------------------------------------------
step "vumo-batch.exe against vumo-batch"
conditions=(
  ""                       # the defaults
  "--kv 40"
  "--kv 150 --cu 0.5"
  "--thickness 35"
)
for condition in "${conditions[@]}"; do
  name=$(echo "${condition:-defaults}" | tr -c 'a-z0-9.\n' '_')
  # shellcheck disable=SC2086  # the condition is a list of options
  "$linux_batch" --data physics-data --time 09:41:07 --pairs 5000 --json $condition \
    --trace "$scratch/$name.linux.jsonl" >"$scratch/$name.linux.json"
  # shellcheck disable=SC2086
  in_wine 300 "$deployed/vumo-batch.exe" --data physics-data --time 09:41:07 --pairs 5000 --json \
    $condition --trace "$scratch/$name.windows.jsonl" >"$scratch/$name.windows.json" ||
    fail "vumo-batch.exe ${condition:-(defaults)}"
  tr -d '\r' <"$scratch/$name.windows.json" | cmp -s - "$scratch/$name.linux.json" ||
    fail "the JSON differs for ${condition:-the defaults}"
  echo -n "${condition:-defaults}: same JSON; "
  python3 tools/windows/compare_traces.py "$scratch/$name.linux.jsonl" "$scratch/$name.windows.jsonl" \
    1e-6 || fail "the traces differ for ${condition:-the defaults}"
done
settle
rm -rf "$scratch/prefix-core"

# --- 3. install, start, scale, Japanese folder, uninstall -----------------------------------
step "a test 0.9.0 of the setup file and the MSI, with one more file in a folder of its own"
mkdir -p "$scratch/vumo-0.9.0-win64"
cp -a "$deployed/." "$scratch/vumo-0.9.0-win64/"
mkdir "$scratch/vumo-0.9.0-win64/extra"
echo "a file only 0.9.0 had" >"$scratch/vumo-0.9.0-win64/extra/old-only.dll"
env -u VUMO_SIGN_PFX VUMO_PACK_QUICK=1 bash tools/windows/pack.sh "$scratch/vumo-0.9.0-win64" 0.9.0 \
  "$out/program/vumo.ico" "$scratch/vumo-0.9.0-win64"

step "silent install into a fresh prefix"
new_prefix "$scratch/prefix-install"
# The places of a per-machine install in the current prefix.
prefix_places() {
  drive_c=$WINEPREFIX/drive_c
  installed="$drive_c/Program Files/Vumo"
  start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vumo.lnk"
  desktop="$drive_c/users/Public/Desktop/Vumo.lnk"
}
prefix_places
# The deployed files byte for byte in FOLDER, and beside them the uninstaller unless the
# MSI installed them.
same_files() {  # same_files FOLDER [msi]
  local differences
  [ -d "$1" ] || fail "nothing installed in $1"
  differences=$(LC_ALL=C diff -r "$deployed" "$1" 2>&1 | { [ "${2:-}" = msi ] && cat || grep -v '^Only in .*: uninstall.exe$'; } || true)
  [ -z "$differences" ] || fail "the files in $1 differ: $(head -n 5 <<<"$differences")"
  [ "${2:-}" = msi ] || [ -f "$1/uninstall.exe" ] || fail "no uninstaller in $1"
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vumo'
in_wine 300 "$setup" /S || fail "the setup file failed"
settle
# Every deployed file, byte for byte, and the uninstaller.
same_files "$installed"
verify "$installed/uninstall.exe"
for shortcut in "$start_menu" "$desktop"; do
  [ -f "$shortcut" ] || fail "no shortcut $shortcut"
  # The target, and the install folder as the folder it starts in.
  targets=$(strings -a "$shortcut"; strings -el "$shortcut")
  grep -qFx 'C:\Program Files\Vumo\vumo.exe' <<<"$targets" || fail "$shortcut: not vumo.exe"
  grep -qFx 'C:\Program Files\Vumo' <<<"$targets" || fail "$shortcut: not starting in the install folder"
done
entry=$(in_wine 60 reg query "$uninstall_key" | tr -d '\r')
for value in "DisplayName.*Vumo" "DisplayVersion.*$version" "Publisher.*The Vumo developers" \
  'DisplayIcon.*C:\\Program Files\\Vumo\\vumo.exe' 'UninstallString.*"C:\\Program Files\\Vumo\\uninstall.exe"' \
  'QuietUninstallString.*uninstall.exe" /S'; do
  grep -q "$value" <<<"$entry" || fail "uninstall entry without $value"
done
echo "installed files, both shortcuts and the uninstall entry are there"

step "the installed program on 1920 x 1080 at 100 % (Start, Stop, the help) and at 150 %"
window_tests() {
  # A Wine session started without a display (the commands above) would keep its desktop
  # process without one, and the program's windows would never reach the X server.
  settle
  VUMO_XVFB_SCREEN=1920x1080 VUMO_XVFB_WINDOW_MANAGER=openbox VUMO_WINE="$wine" \
    VUMO_WINE_PROGRAM='C:\Program Files\Vumo\vumo.exe' \
    timeout -k 10 600 tests/app/run_under_xvfb.sh "$source/build/tests/app/app_wine_tests" "$@"
  settle
}
window_tests --gtest_filter='*OpensTitleThenMainWindow*:*EscStopsASlowRunAndF1OpensTheHelp*:*Clipboard*'
in_wine 60 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
settle
VUMO_WINE_DISPLAY_SCALE=1.5 window_tests --gtest_filter='*FitsTheScreen*'

step "a command-line mistake of vumo.exe in a message box"
# A GUI program has no console: an unknown language must be seen on the screen.
found=$(VUMO_XVFB_SCREEN=1280x1024 timeout -k 10 120 tests/app/run_under_xvfb.sh sh -c '
  "$1" "$2" --lang fr >/dev/null 2>&1 &
  timeout 60 xdotool search --sync --onlyvisible --name "^Vumo$" >/dev/null && echo found
  "$3" -k' sh "$wine" 'C:\Program Files\Vumo\vumo.exe' "$wineserver" || true)
settle
[ "$found" = found ] || fail "vumo.exe --lang fr showed no message box"
echo "vumo.exe --lang fr shows its message box"

step "vumo-batch.exe with a data folder named in Japanese"
japanese="$drive_c/users/Public/放射線 データ"
mkdir -p "$japanese"
cp physics-data/ICRU.dat physics-data/Mus_Vumo.dat "$japanese/"
"$linux_batch" --data physics-data --time 12:00:00 --pairs 200 --json \
  --trace "$scratch/japanese.linux.jsonl" >"$scratch/japanese.linux.json"
in_wine 120 "$installed/vumo-batch.exe" --data 'C:\users\Public\放射線 データ' --time 12:00:00 \
  --pairs 200 --json --trace 'C:\users\Public\放射線 データ\trace.jsonl' >"$scratch/japanese.windows.json" ||
  fail "vumo-batch.exe with the Japanese folder"
tr -d '\r' <"$scratch/japanese.windows.json" | cmp -s - "$scratch/japanese.linux.json" ||
  fail "the JSON from the Japanese folder differs"
python3 tools/windows/compare_traces.py "$scratch/japanese.linux.jsonl" "$japanese/trace.jsonl" 1e-6 ||
  fail "the trace in the Japanese folder differs"
# Without --data, from a folder that holds no data files: the program's own folder.
(cd "$scratch" && in_wine 120 "$installed/vumo-batch.exe" --pairs 10 >/dev/null) ||
  fail "vumo-batch.exe without --data does not find its own folder's files"
settle

step "silent uninstall"
in_wine 120 "$installed/uninstall.exe" /S || true
settle  # the uninstaller runs from a copy of itself; this waits for that too
[ ! -e "$installed" ] || fail "files left: $(find "$installed" | head -n 5)"
[ ! -e "$start_menu" ] && [ ! -e "$desktop" ] || fail "a shortcut was left"
in_wine 60 reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall entry was left"
settle
echo "nothing of Vumo is left"

# The exit status of a Wine command, with the prefix settled after it.
status_of() {
  local status=0
  in_wine "$@" || status=$?
  settle
  echo "$status"
}
windows_path() { in_wine 30 winepath -w "$1" | tr -d '\r'; }
# The versions of the uninstall entries named Vumo in the prefix's machine (system) or user
# (user) hive, one a line, and how many there are. (Windows Installer keeps a copy of each
# MSI's entry elsewhere, under Installer\UserData.)
entry_versions() {
  awk '/^\[/ { if (vumo) print version; vumo = 0; version = ""; entry = /\\\\Uninstall\\\\/ }
    entry && /^"DisplayName"="Vumo"/ { vumo = 1 }
    /^"DisplayVersion"=/ { version = $0; sub(/^"DisplayVersion"="/, "", version); sub(/"$/, "", version) }
    END { if (vumo) print version }' "$WINEPREFIX/$1.reg"
}
entries() { entry_versions "$1" | wc -l; }
nothing_left() {  # nothing_left FOLDER: no file, shortcut or entry of Vumo
  [ ! -e "$1" ] || fail "files left: $(find "$1" | head -n 5)"
  [ ! -e "$start_menu" ] && [ ! -e "$desktop" ] || fail "a shortcut was left"
  [ "$(entries system)" = 0 ] && [ "$(entries user)" = 0 ] || fail "an uninstall entry was left"
}

step "/NODESKTOP, and a /D= on a missing drive"
[ "$(status_of 300 "$setup" /S /NODESKTOP)" = 0 ] || fail "the setup file with /NODESKTOP failed"
[ -f "$installed/vumo.exe" ] && [ -f "$start_menu" ] || fail "/NODESKTOP did not install"
[ ! -e "$desktop" ] || fail "/NODESKTOP made the desktop shortcut"
in_wine 120 "$installed/uninstall.exe" /S || true
settle
nothing_left "$installed"
status=$(status_of 300 "$setup" /S '/D=Q:\Vumo')
[ "$status" = 5 ] || fail "a /D= on the missing drive Q: gave exit code $status, not 5"
log=$(find "$drive_c/users" -name vumo-setup.log | head -n 1)
[ -n "$log" ] && iconv -f UTF-16 -t UTF-8 "$log" | grep -qF 'Q:\Vumo cannot be created' ||
  fail "no log line for the missing drive"
[ "$(entries system)" = 0 ] || fail "the failed install left an uninstall entry"
echo "no desktop shortcut with /NODESKTOP; Q:\Vumo refused with exit code 5 and the log line"

step "the per-user install (/CURRENTUSER)"
local_app_data=$(in_wine 30 cmd /c echo %LOCALAPPDATA% | tr -d '\r')
user_folder="$(in_wine 30 winepath -u "$local_app_data\Programs" | tr -d '\r')"
[ ! -e "$user_folder" ] || fail "$user_folder exists before the per-user install"
[ "$(status_of 300 "$setup" /S /CURRENTUSER)" = 0 ] || fail "the per-user install failed"
same_files "$user_folder/Vumo"
[ "$(entries user)" = 1 ] && [ "$(entries system)" = 0 ] || fail "not one uninstall entry under HKCU alone"
in_wine 60 reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vumo' /v InstallLocation |
  tr -d '\r' | grep -qF "$local_app_data\Programs\Vumo" || fail "the HKCU entry names another folder"
user_start_menu=$(find "$drive_c/users/$(id -un)" -path '*Start Menu/Programs/Vumo.lnk' | head -n 1)
[ -n "$user_start_menu" ] || fail "no Start-menu shortcut of the user"
[ ! -e "$start_menu" ] && [ ! -e "$desktop" ] || fail "the per-user install made a shortcut for all users"
in_wine 120 "$user_folder/Vumo/uninstall.exe" /S || true
settle
[ ! -e "$user_folder" ] || fail "the per-user uninstall left $(find "$user_folder" | head -n 3)"
[ ! -e "$user_start_menu" ] || fail "the per-user uninstall left the shortcut"
nothing_left "$installed"
echo "installed under $local_app_data\Programs\Vumo with an HKCU entry, and removed with the Programs folder it made"

step "the MSI: over an older MSI, a downgrade refused, the removal"
old_msi=$scratch/vumo-0.9.0-win64.msi
# ALLUSERS=1 is in the MSI's Property table; the commands give it too, as deployment tools do.
msiinfo export "$msi" Property | tr -d '\r' | grep -qx $'ALLUSERS\t1' || fail "the MSI lacks ALLUSERS=1"
[ "$(status_of 300 msiexec /i "$(windows_path "$old_msi")" /qn ALLUSERS=1)" = 0 ] || fail "the 0.9.0 MSI failed"
[ -f "$installed/extra/old-only.dll" ] || fail "the 0.9.0 MSI did not install"
[ "$(status_of 300 msiexec /i "$(windows_path "$msi")" /qn ALLUSERS=1 DESKTOP_SHORTCUT=0)" = 0 ] ||
  fail "the MSI over 0.9.0 failed"
# The same files as the setup file gives, less its uninstaller; one entry, of this version.
same_files "$installed" msi
[ "$(entries system)" = 1 ] || fail "$(entries system) uninstall entries after the MSI over 0.9.0"
[ "$(entry_versions system)" = "$version" ] || fail "the entry is of version $(entry_versions system), not $version"
# Windows Installer puts the shortcuts of an ALLUSERS=1 package in the all-users folders;
# Wine's puts them in the user's, so both places count here.
msi_shortcuts() { find "$start_menu" "$desktop" "$drive_c/users/$(id -un)" -name Vumo.lnk 2>/dev/null; }
[ "$(msi_shortcuts | grep -c 'Start Menu/Programs/Vumo.lnk')" = 1 ] || fail "not one Start-menu shortcut"
targets=$(strings -a "$(msi_shortcuts | grep 'Start Menu')"; strings -el "$(msi_shortcuts | grep 'Start Menu')")
grep -qF 'C:\Program Files\Vumo\vumo.exe' <<<"$targets" || fail "the MSI's Start-menu shortcut is not to vumo.exe"
! msi_shortcuts | grep -q 'Desktop/Vumo.lnk' || fail "DESKTOP_SHORTCUT=0 left the desktop shortcut"
status=$(status_of 300 msiexec /i "$(windows_path "$old_msi")" /qn ALLUSERS=1)
# 1603, a fatal error, of which a Unix exit status keeps the low eight bits.
[ "$status" = $((1603 % 256)) ] || fail "the older MSI over the newer one gave exit code $status"
[ "$(entries system)" = 1 ] && [ -f "$installed/vumo.exe" ] && [ ! -e "$installed/extra" ] ||
  fail "the refused downgrade changed the install"
echo "the MSI gives the setup file's files; the 0.9.0 MSI is refused over $version with exit code 1603"
[ "$(status_of 300 msiexec /x "$(windows_path "$msi")" /qn)" = 0 ] || fail "the MSI's removal failed"
nothing_left "$installed"
[ -z "$(msi_shortcuts)" ] || fail "the MSI's removal left $(msi_shortcuts)"
in_wine 60 reg query 'HKLM\Software\Vumo' >/dev/null 2>&1 && fail "the MSI left HKLM\Software\Vumo"
settle
echo "the MSI's removal leaves nothing"
rm -rf "$scratch/prefix-install"

# --- 4. the Japanese system locale ---------------------------------------------------------
step "a prefix with the Japanese system locale (code page 932)"
locales=$scratch/locales
mkdir -p "$locales"
localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" 2>/dev/null || [ -d "$locales/ja_JP.UTF-8" ] ||
  fail "localedef ja_JP.UTF-8"
export LOCPATH=$locales LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
new_prefix "$scratch/prefix-japanese"
prefix_places
in_wine 60 reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP | tr -d '\r' |
  grep -q 'ACP.*932' || fail "the prefix's code page is not 932"
old_setup=$scratch/vumo-0.9.0-win64-setup.exe
old_installed="$drive_c/学校/アプリ/Vumo"

step "the language question in Japanese"
# The first thing the setup file shows on a Japanese system, before any install.
settle
found=$(VUMO_XVFB_SCREEN=1280x1024 timeout -k 10 120 tests/app/run_under_xvfb.sh sh -c '
  "$1" "$2" >/dev/null 2>&1 &
  timeout 60 xdotool search --sync --onlyvisible --name "言語の選択" >/dev/null && echo found
  "$3" -k' sh "$wine" "$old_setup" "$wineserver" || true)
settle
[ "$found" = found ] || fail "no language question titled 言語の選択"
echo "the setup file asks 言語の選択"

[ "$(status_of 300 "$old_setup" /S '/D=C:\学校\アプリ\Vumo')" = 0 ] || fail "the 0.9.0 setup failed"
[ -f "$old_installed/extra/old-only.dll" ] || fail "0.9.0 did not install into C:\学校\アプリ\Vumo"
[ "$(status_of 300 "$setup" /S)" = 0 ] || fail "the setup file over 0.9.0 failed"
same_files "$installed"
[ ! -e "$drive_c/学校" ] || fail "0.9.0 was left: $(find "$drive_c/学校" | head -n 5)"
[ "$(entry_versions system)" = "$version" ] || fail "not one uninstall entry, of $version, after the upgrade"
[ -f "$start_menu" ] && [ -f "$desktop" ] || fail "no shortcuts after the upgrade"
echo "0.9.0 in C:\学校\アプリ\Vumo was removed, with its extra file and the folders it made"

window_tests --gtest_filter='*OpensTitleThenMainWindow*'

step "vumo-batch.exe with a data folder named in Japanese, in code page 932"
mkdir -p "$drive_c/users/Public/放射線 データ"
cp physics-data/ICRU.dat physics-data/Mus_Vumo.dat "$drive_c/users/Public/放射線 データ/"
in_wine 120 "$installed/vumo-batch.exe" --data 'C:\users\Public\放射線 データ' --time 12:00:00 \
  --pairs 200 --json --trace 'C:\users\Public\放射線 データ\trace.jsonl' >"$scratch/japanese-932.json" ||
  fail "vumo-batch.exe with the Japanese folder in code page 932"
tr -d '\r' <"$scratch/japanese-932.json" | cmp -s - "$scratch/japanese.linux.json" ||
  fail "the JSON from the Japanese folder differs in code page 932"
python3 tools/windows/compare_traces.py "$scratch/japanese.linux.jsonl" \
  "$drive_c/users/Public/放射線 データ/trace.jsonl" 1e-6 || fail "the trace differs in code page 932"
settle

step "refused: a downgrade, and an install while vumo.exe runs"
status=$(status_of 300 "$old_setup" /S)
[ "$status" = 3 ] || fail "the 0.9.0 setup over $version gave exit code $status, not 3"
[ ! -e "$installed/extra" ] && [ "$(entries system)" = 1 ] || fail "the refused downgrade changed the install"
log=$(find "$drive_c/users" -name vumo-setup.log | head -n 1)
[ -n "$log" ] && iconv -f UTF-16 -t UTF-8 "$log" | grep -q "Vumo 0.9.0 setup: .*(exit code 3)" ||
  fail "no log line for the refused downgrade"
status=$(VUMO_XVFB_SCREEN=1280x1024 timeout -k 10 300 tests/app/run_under_xvfb.sh sh -c '
  "$1" "$2" >/dev/null 2>&1 &
  timeout 60 xdotool search --sync --onlyvisible --class vumo.exe >/dev/null || echo "vumo.exe did not start" >&2
  status=0
  timeout 120 "$1" "$3" /S || status=$?
  "$4" -k
  echo $status' sh "$wine" 'C:\Program Files\Vumo\vumo.exe' "$setup" "$wineserver" | tail -n 1)
settle
[ "$status" = 4 ] || fail "the setup file while vumo.exe runs gave exit code $status, not 4"
iconv -f UTF-16 -t UTF-8 "$log" | grep -q "Vumo $version setup: .*(exit code 4)" ||
  fail "no log line for the install while vumo.exe runs"
echo "the downgrade refused with exit code 3, the install while vumo.exe runs with 4, each with its log line"

step "silent uninstall in code page 932"
in_wine 120 "$installed/uninstall.exe" /S || true
settle
nothing_left "$installed"
rm -rf "$scratch/prefix-japanese"
step "passed"
