#!/usr/bin/env bash
# The Windows build under Wine, after tools/windows/build.sh --tests and the Linux build in
# build/:
#   1. the core's GoogleTest suite, cross-built in the program's build folder, run by CTest
#      through Wine;
#   2. vumo-batch.exe against the Linux vumo-batch at a fixed clock: the same JSON, and
#      traces with the same operations and coordinates within 1e-6 of a unit;
#   3. the installer, silent (/s), in a fresh prefix: the files, shortcuts and uninstall
#      entry; the installed program on a virtual screen of 1920 × 1080 at 100 % and at 150 %;
#      vumo-batch.exe with its files in a folder named in Japanese; the silent uninstall by
#      the entry's own command; /NODESKTOP, a /D= on a missing drive, the per-user install;
#      then a table of sequences of the setup file and the MSI, this version and a test
#      0.9.0, over each other: upgrades that keep a custom folder and the desktop choice,
#      downgrades refused across kinds, one uninstall entry at every step;
#   4. a prefix with the Japanese system locale (code page 932): the install over a test
#      0.9.0 in a Japanese folder with one more file, the program's start, the Japanese data
#      folder, the downgrade refused, and the setup file, the MSI and the uninstaller while
#      vumo.exe runs, all refused; the removal.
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
# Every executable and DLL of a folder.
verify_folder() {
  local count=0 file
  while read -r file; do
    verify "$file"
    count=$((count + 1))
  done < <(find "$1" -type f \( -iname '*.exe' -o -iname '*.dll' \))
  [ "$count" -gt 0 ] || fail "no executable in $1"
}
verify_folder "$deployed"
verify "$setup"
verify "$msi"
msiinfo extract "$msi" Binary.RunningCheck >"$scratch/running-check.exe"
verify "$scratch/running-check.exe"
echo "every executable and DLL, the setup file, the MSI and the check it carries are signed (the uninstaller: after the install)"

step "the versions in the MSI's File table"
# Windows Installer replaces a file on disk only by a newer version; without one in the
# File table, an older copy with a version resource would stay.
msiinfo export "$msi" File | tr -d '\r' | tail -n +4 | awk -F'\t' -v program="$version.0" '
  { name = $3; sub(/.*\|/, "", name) }
  name ~ /\.(exe|dll)$/ && $5 == "" { print "no version for " name; bad = 1 }
  name !~ /\.(exe|dll)$/ && $5 != "" { print "a version for " name; bad = 1 }
  name ~ /^vumo(-batch)?\.exe$/ && $5 != program { print name " has " $5; bad = 1 }
  name == "Qt6Core.dll" && $5 !~ /^6\./ { print name " has " $5; bad = 1 }
  END { exit bad }' || fail "the MSI's File table"
echo "each executable and DLL has its version, vumo.exe $version.0, Qt 6; the data files none"

# --- 1. the core suite --------------------------------------------------------------------
step "core tests under Wine"
new_prefix "$scratch/prefix-core"
runtime_dll() { dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")"; }
export WINEPATH="$(runtime_dll libstdc++-6.dll);$(runtime_dll libwinpthread-1.dll)"
tests_build=$out/program
grep -q '^VUMO_BUILD_TESTS:BOOL=ON$' "$tests_build/CMakeCache.txt" ||
  fail "$tests_build holds no tests: build it with tools/windows/build.sh --tests (bash dev.sh windows-test does)"
# One wineserver for the whole suite, with the prefix's services up before tests start side
# by side: started and left by each test in turn, the server ends between two of them, and
# a test that connects just then fails ("recvmsg: Connection reset by peer") or never ends.
# A test that still meets such a start, and only such a test, gets one more try, named in
# the log; any other failure fails at once.
"$wineserver" -p
in_wine 60 cmd /c exit 0
if ! ctest --test-dir "$tests_build" -j"$jobs" --timeout 120 --output-on-failure \
    --output-junit "$out/core-tests.xml"; then
  races=$(/usr/bin/python3 tools/windows/wine_start_races.py "$out/core-tests.xml") ||
    fail "core tests under Wine"
  [ -n "$races" ] || fail "core tests under Wine"
  echo "windows-test: met wineserver's start, run once more: $(echo $races)"
  ctest --test-dir "$tests_build" --timeout 120 --output-on-failure \
    -R "^($(echo "$races" | sed 's/[][().*+?^$|\\]/\\&/g' | paste -sd'|'))\$" ||
    fail "core tests under Wine, on their second try"
fi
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
# A lower-case /s is as silent as /S: no language question waiting for an answer.
in_wine 300 "$setup" /s || fail "the setup file failed"
settle
# Every deployed file, byte for byte, and the uninstaller, all signed.
same_files "$installed"
verify_folder "$installed"
for shortcut in "$start_menu" "$desktop"; do
  [ -f "$shortcut" ] || fail "no shortcut $shortcut"
  # The target, and the install folder as the folder it starts in.
  targets=$(strings -a "$shortcut"; strings -el "$shortcut")
  grep -qFx 'C:\Program Files\Vumo\vumo.exe' <<<"$targets" || fail "$shortcut: not vumo.exe"
  grep -qFx 'C:\Program Files\Vumo' <<<"$targets" || fail "$shortcut: not starting in the install folder"
done
entry=$(in_wine 60 reg query "$uninstall_key" | tr -d '\r')
website=$(sed -n 's/^VUMO_WEBSITE:STRING=//p' "$out/program/CMakeCache.txt")
for value in "DisplayName.*Vumo" "DisplayVersion.*$version" "Publisher.*The Vumo developers" \
  'DisplayIcon.*C:\\Program Files\\Vumo\\vumo.exe' 'UninstallString.*"C:\\Program Files\\Vumo\\uninstall.exe"' \
  'QuietUninstallString.*"C:\\Program Files\\Vumo\\uninstall.exe" /S _?=C:\\Program Files\\Vumo$' \
  'InstallLocation.*C:\\Program Files\\Vumo$' "HelpLink.*$website" "URLInfoAbout.*$website" \
  'InstallerLanguage.*1033' 'DesktopShortcut.*1'; do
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

# The exit status of a Wine command, with the prefix settled after it.
status_of() {
  local status=0
  in_wine "$@" || status=$?
  settle
  echo "$status"
}
windows_path() { in_wine 30 winepath -w "$1" | tr -d '\r'; }
unix_path() { in_wine 30 winepath -u "$1" | tr -d '\r'; }
# The versions of the uninstall entries named Vumo in the prefix's machine (system) or user
# (user) hive, one a line, and how many there are, once the prefix has settled. (Windows
# Installer keeps a copy of each MSI's entry elsewhere, under Installer\UserData.)
entry_versions() {
  awk '/^\[/ { if (vumo) print version; vumo = 0; version = ""; entry = /\\\\Uninstall\\\\/ }
    entry && /^"DisplayName"="Vumo"/ { vumo = 1 }
    /^"DisplayVersion"=/ { version = $0; sub(/^"DisplayVersion"="/, "", version); sub(/"$/, "", version) }
    END { if (vumo) print version }' "$WINEPREFIX/$1.reg"
}
entries() { entry_versions "$1" | wc -l; }
# Windows Installer puts the shortcuts of an ALLUSERS=1 package in the all-users folders;
# Wine's puts them in the user's, so both places count here.
shortcuts() { find "$start_menu" "$desktop" "$drive_c/users/$(id -un)" -name Vumo.lnk 2>/dev/null || true; }
nothing_left() {  # nothing_left FOLDER: no file, shortcut or entry of Vumo
  [ ! -e "$1" ] || fail "files left: $(find "$1" | head -n 5)"
  [ -z "$(shortcuts)" ] || fail "shortcuts left: $(shortcuts)"
  [ "$(entries system)" = 0 ] && [ "$(entries user)" = 0 ] || fail "an uninstall entry was left"
}

# The silent uninstall as a deployment tool runs it: the entry's QuietUninstallString, from
# a batch file, which gives its exit code. reg writes it in the prefix's code page, which is
# the one cmd reads batch files in.
write_quiet_uninstall() {  # write_quiet_uninstall HKLM|HKCU: C:\uninstall-vumo.bat
  local command
  command=$(in_wine 60 reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vumo" \
    /v QuietUninstallString | tr -d '\r' | LC_ALL=C sed -n 's/^ *QuietUninstallString *REG_SZ *//p')
  [ -n "$command" ] || fail "no QuietUninstallString under $1"
  printf '@%s\r\n@exit %%errorlevel%%\r\n' "$command" >"$drive_c/uninstall-vumo.bat"
}
# When it returns, and before the prefix settles, the program, its shortcuts and its entry
# are gone. Windows lets the uninstaller, run in place, move its own running file out of the
# folder; Wine does not, so there that file and the folders wait in
# PendingFileRenameOperations for the next start of Windows, which Wine does when it starts
# its next session.
uninstall_quietly() {  # uninstall_quietly HKLM|HKCU FOLDER (Windows)
  local folder status=0
  folder=$(unix_path "$2")
  write_quiet_uninstall "$1"
  in_wine 120 cmd /c 'C:\uninstall-vumo.bat' || status=$?
  [ "$status" = 0 ] || fail "the silent uninstall gave exit code $status"
  if [ -e "$folder" ]; then
    [ "$(find "$folder" -mindepth 1)" = "$folder/uninstall.exe" ] ||
      fail "files left when the uninstall returned: $(find "$folder" -mindepth 1 | head -n 5)"
    in_wine 60 reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
      /v PendingFileRenameOperations | grep -qF 'Vumo\uninstall.exe' ||
      fail "uninstall.exe is left, not queued for deletion"
  fi
  [ -z "$(shortcuts)" ] || fail "shortcuts left when the uninstall returned: $(shortcuts)"
  in_wine 60 reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vumo" >/dev/null 2>&1 &&
    fail "the entry was left when the uninstall returned"
  settle
  [ "$(status_of 60 cmd /c exit 0)" = 0 ] || fail "Wine's next session did not start"
  nothing_left "$folder"
}

step "silent uninstall, by the entry's QuietUninstallString"
uninstall_quietly HKLM 'C:\Program Files\Vumo'
echo "nothing of Vumo is left when it returns"

step "/NODESKTOP, and a /D= on a missing drive"
[ "$(status_of 300 "$setup" /S /NODESKTOP)" = 0 ] || fail "the setup file with /NODESKTOP failed"
[ -f "$installed/vumo.exe" ] && [ -f "$start_menu" ] || fail "/NODESKTOP did not install"
[ ! -e "$desktop" ] || fail "/NODESKTOP made the desktop shortcut"
uninstall_quietly HKLM 'C:\Program Files\Vumo'
status=$(status_of 300 "$setup" /S '/D=Q:\Vumo')
[ "$status" = 5 ] || fail "a /D= on the missing drive Q: gave exit code $status, not 5"
log=$(find "$drive_c/users" -name vumo-setup.log | head -n 1)
[ -n "$log" ] && iconv -f UTF-16 -t UTF-8 "$log" | grep -qF 'Q:\Vumo cannot be created' ||
  fail "no log line for the missing drive"
[ "$(entries system)" = 0 ] || fail "the failed install left an uninstall entry"
echo "no desktop shortcut with /NODESKTOP; Q:\Vumo refused with exit code 5 and the log line"

step "the per-user install (/CURRENTUSER)"
local_app_data=$(in_wine 30 cmd /c echo %LOCALAPPDATA% | tr -d '\r')
user_folder="$(unix_path "$local_app_data\Programs")"
[ ! -e "$user_folder" ] || fail "$user_folder exists before the per-user install"
[ "$(status_of 300 "$setup" /S /CURRENTUSER)" = 0 ] || fail "the per-user install failed"
same_files "$user_folder/Vumo"
[ "$(entries user)" = 1 ] && [ "$(entries system)" = 0 ] || fail "not one uninstall entry under HKCU alone"
in_wine 60 reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vumo' /v InstallLocation |
  tr -d '\r' | grep -qF "$local_app_data\Programs\Vumo" || fail "the HKCU entry names another folder"
user_start_menu=$(find "$drive_c/users/$(id -un)" -path '*Start Menu/Programs/Vumo.lnk' | head -n 1)
[ -n "$user_start_menu" ] || fail "no Start-menu shortcut of the user"
[ ! -e "$start_menu" ] && [ ! -e "$desktop" ] || fail "the per-user install made a shortcut for all users"
status=$(status_of 300 "$setup" /S)
[ "$status" = 7 ] || fail "the per-machine install beside the per-user one gave exit code $status, not 7"
uninstall_quietly HKCU "$local_app_data\Programs\Vumo"
[ ! -e "$user_folder" ] || fail "the per-user uninstall left $(find "$user_folder" | head -n 3)"
echo "installed under $local_app_data\Programs\Vumo with an HKCU entry, no per-machine install beside it (exit code 7), removed with the Programs folder it made"

step "sequences of the setup file and the MSI over each other"
old_setup=$scratch/vumo-0.9.0-win64-setup.exe
old_msi=$scratch/vumo-0.9.0-win64.msi
# ALLUSERS=1 is in the MSI's Property table; the commands give it too, as deployment tools do.
msiinfo export "$msi" Property | tr -d '\r' | grep -qx $'ALLUSERS\t1' || fail "the MSI lacks ALLUSERS=1"
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
# install_exits CODE INSTALLER OPTIONS...: the installer (setup or msi, of this version or
# 0.9.0), silent (/S, or msiexec /i /qn), ends with the exit code, of which a Unix exit
# status keeps the low eight bits.
install_exits() {
  local expected=$1 installer=$2 file status
  shift 2
  case $installer in
    setup) file=$setup ;;
    setup-0.9.0) file=$old_setup ;;
    msi) file=$msi ;;
    msi-0.9.0) file=$old_msi ;;
  esac
  if [ "${installer%-*}" = msi ]; then
    status=$(status_of 300 msiexec /i "$(windows_path "$file")" /qn ALLUSERS=1 "$@")
  else
    status=$(status_of 300 "$file" /S "$@")
  fi
  [ "$status" = $((expected % 256)) ] || fail "$installer $* gave exit code $status, not $expected"
}
# expect_installed KIND VERSION FOLDER DESKTOP: one uninstall entry, of that kind (setup or
# msi) and version; that version's files in the folder, this version's all signed; the
# Start-menu shortcut to its vumo.exe; the desktop shortcut (yes) or none (no).
expect_installed() {
  local folder links
  folder=$(unix_path "$3")
  [ "$(entries system)" = 1 ] && [ "$(entries user)" = 0 ] ||
    fail "$(entries system) + $(entries user) uninstall entries, not one"
  [ "$(entry_versions system)" = "$2" ] || fail "the entry is of version $(entry_versions system), not $2"
  local setup_entry=no
  in_wine 60 reg query "$uninstall_key" >/dev/null 2>&1 && setup_entry=yes
  [ "$setup_entry" = "$([ "$1" = setup ] && echo yes || echo no)" ] || fail "the entry is not the $1's"
  if [ "$1" = msi ] && [ "$2" = "$version" ]; then
    local msi_entry
    msi_entry=$(in_wine 60 reg query "${uninstall_key%Vumo}$(product_code "$msi")" | tr -d '\r')
    grep -F InstallLocation <<<"$msi_entry" | grep -qF "$3\\" || fail "the MSI's entry names another folder"
    [ "$(grep -cE "(HelpLink|URLInfoAbout) +REG_SZ +$website$" <<<"$msi_entry")" = 2 ] ||
      fail "the MSI's entry lacks its help and about links"
  fi
  if [ "$2" = "$version" ]; then
    same_files "$folder" "${1#setup}"
    verify_folder "$folder"
  else
    [ -f "$folder/extra/old-only.dll" ] || fail "not the files of 0.9.0 in $3"
  fi
  links=$(shortcuts)
  [ "$(grep -c 'Start Menu/Programs/Vumo.lnk' <<<"$links")" = 1 ] || fail "not one Start-menu shortcut"
  # The shortcut keeps the target's path in Unicode, or in the system's code page.
  python3 -c 'import os, sys; data = open(sys.argv[1], "rb").read(); path = os.fsencode(sys.argv[2]).decode()
sys.exit(all(path.encode(code) not in data for code in ("utf-16-le", "cp932")))' \
    "$(grep 'Start Menu' <<<"$links")" "$3\\vumo.exe" || fail "the Start-menu shortcut is not to $3\\vumo.exe"
  if [ "$4" = yes ]; then
    grep -q 'Desktop/Vumo.lnk' <<<"$links" || fail "no desktop shortcut"
  else
    ! grep -q 'Desktop/Vumo.lnk' <<<"$links" || fail "a desktop shortcut"
  fi
  settle
}
uninstall_msi() {  # uninstall_msi MSI FOLDER: msiexec /x with the product code
  [ "$(status_of 300 msiexec /x "$(product_code "$1")" /qn)" = 0 ] || fail "the MSI's removal failed"
  # Under Wine, msiexec can return while another process of the prefix still holds the
  # emptied folder, which then goes a moment later (seen on a loaded machine). So the
  # prefix settles before the folder is looked at; the setup file's uninstaller is still
  # checked the moment it returns.
  settle
  nothing_left "$(unix_path "$2")"
  in_wine 60 reg query 'HKLM\Software\Vumo' >/dev/null 2>&1 && fail "the MSI left HKLM\Software\Vumo"
  settle
}
#             exit  installer    options
install_exits 0     setup-0.9.0  /NODESKTOP '/D=C:\School Apps\Vumo'  # quoted, as PowerShell passes it
install_exits 0     msi                                # setup file to MSI: the folder and choice kept
expect_installed msi "$version" 'C:\School Apps\Vumo' no
install_exits 3     setup-0.9.0                        # downgrades, across kinds and within
install_exits 1603  msi-0.9.0
install_exits 7     setup        /CURRENTUSER          # not per user beside it
expect_installed msi "$version" 'C:\School Apps\Vumo' no
uninstall_msi "$msi" 'C:\School Apps\Vumo'
install_exits 0     msi-0.9.0    'INSTALLDIR=C:\Apps\Vumo' DESKTOP_SHORTCUT=0
install_exits 0     setup                              # MSI to setup file: the MSI's options kept
expect_installed setup "$version" 'C:\Apps\Vumo' no
install_exits 1603  msi-0.9.0                          # a downgrade across kinds
install_exits 0     msi                                # over the same version, then over itself
install_exits 0     msi
expect_installed msi "$version" 'C:\Apps\Vumo' no
install_exits 0     setup        /DESKTOP              # setup file over itself: the folder kept
expect_installed setup "$version" 'C:\Apps\Vumo' yes
uninstall_quietly HKLM 'C:\Apps\Vumo'
echo "one Vumo at every step, in the folder and with the desktop choice first given; downgrades refused"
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

step "an upgrade over 0.9.0 in C:\\学校\\アプリ\\Vumo into the folder the command line names"
install_exits 0 setup-0.9.0 /NODESKTOP '/D=C:\学校\アプリ\Vumo'
[ -f "$drive_c/学校/アプリ/Vumo/extra/old-only.dll" ] || fail "0.9.0 did not install into C:\学校\アプリ\Vumo"
install_exits 0 setup '/D=C:\Program Files\Vumo'
expect_installed setup "$version" 'C:\Program Files\Vumo' no
[ ! -e "$drive_c/学校" ] || fail "0.9.0 was left: $(find "$drive_c/学校" | head -n 5)"
in_wine 60 reg query "$uninstall_key" /v InstallerLanguage | tr -d '\r' | grep -q 'InstallerLanguage.*1041' ||
  fail "the entry's installer language is not Japanese"
echo "0.9.0 in C:\学校\アプリ\Vumo removed, with its extra file and the folders it made; still without the desktop shortcut"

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

step "refused: a downgrade; the setup file, the MSI and the uninstaller while vumo.exe runs"
write_quiet_uninstall HKLM
install_exits 3 setup-0.9.0
log=$(find "$drive_c/users" -name vumo-setup.log | head -n 1)
[ -n "$log" ] && iconv -f UTF-16 -t UTF-8 "$log" | grep -q "Vumo 0.9.0 setup: .*(exit code 3)" ||
  fail "no log line for the refused downgrade"
statuses=$(VUMO_XVFB_SCREEN=1280x1024 timeout -k 10 300 tests/app/run_under_xvfb.sh sh -c '
  "$1" "$2" >/dev/null 2>&1 &
  timeout 60 xdotool search --sync --onlyvisible --class vumo.exe >/dev/null || echo "vumo.exe did not start" >&2
  for command in "$3 /S" "msiexec /i $4 /qn" "cmd /c C:\\uninstall-vumo.bat"; do
    status=0
    # shellcheck disable=SC2086  # the command and its arguments
    timeout 120 "$1" $command || status=$?
    printf "%s " $status
  done
  "$5" -k' sh "$wine" 'C:\Program Files\Vumo\vumo.exe' "$setup" "$(windows_path "$msi")" "$wineserver" |
  tail -n 1)
settle
# Windows Installer ends an install whose custom action fails with 1603, Wine's with 1627.
[ "$statuses" = "4 $((1627 % 256)) 4 " ] ||
  fail "while vumo.exe runs, the setup file, the MSI and the uninstaller gave $statuses, not 4, 1627 and 4"
for what in "$version setup" "$version MSI" "$version uninstall"; do
  iconv -f UTF-16 -t UTF-8 "$log" | grep -q "Vumo $what: .*(exit code 4)" ||
    fail "no log line of the $what while vumo.exe runs"
done
expect_installed setup "$version" 'C:\Program Files\Vumo' no
echo "the downgrade refused with exit code 3; while vumo.exe runs the setup file and the uninstaller with 4, the MSI with 1627 (Windows: 1603), each with its log line"

step "silent uninstall in code page 932"
uninstall_quietly HKLM 'C:\Program Files\Vumo'
rm -rf "$scratch/prefix-japanese"
step "passed"
