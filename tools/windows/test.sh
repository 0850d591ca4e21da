#!/usr/bin/env bash
# The Windows build under Wine, after tools/windows/build.sh and the Linux build in build/:
#   1. the core's GoogleTest suite, cross-built, run by CTest through Wine;
#   2. vumo-batch.exe against the Linux vumo-batch at a fixed clock: the same JSON, and
#      traces with the same operations and coordinates within 1e-6 of a unit;
#   3. the installer, silent, in a fresh prefix: the files, shortcuts and uninstall entry;
#      the installed program on a virtual screen of 1920 × 1080 at 100 % and at 150 %;
#      vumo-batch.exe with its files in a folder named in Japanese; the silent uninstall.
# Every Wine command runs under a time limit; the prefixes live in build/windows/test.
# Before all that, the executables' subsystems and resources.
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
linux_batch=$source/build/tools/batch/vumo-batch

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY  # only the window tests have a display, their own

step() { echo "== windows-test: $*"; }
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
}

rm -rf "$scratch"
mkdir -p "$scratch"

step "the executables: a GUI and a console program, with icon and version resources"
subsystem() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem[[:space:]]*0*\([0-9]*\).*/\1/p'; }
[ "$(subsystem "$deployed/vumo.exe")" = 2 ] || fail "vumo.exe is not a GUI program"
[ "$(subsystem "$deployed/vumo-batch.exe")" = 3 ] || fail "vumo-batch.exe is not a console program"
for exe in vumo.exe vumo-batch.exe; do
  wrestool -l "$deployed/$exe" | grep -q 'type=group_icon' || fail "$exe has no icon"
  strings -el "$deployed/$exe" | grep -qFx "$version" || fail "$exe has no version resource of $version"
done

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
ctest --test-dir "$tests_build" -j"$jobs" --timeout 300 --output-on-failure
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
step "silent install into a fresh prefix"
new_prefix "$scratch/prefix-install"
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Vumo"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vumo.lnk"
desktop="$drive_c/users/Public/Desktop/Vumo.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vumo'
in_wine 300 "$out/vumo-$version-win64-setup.exe" /S || true  # the files tell, not the status
settle
# Every deployed file, byte for byte, and the uninstaller.
diff -r "$deployed" "$installed" | grep -v '^Only in .*: uninstall.exe$' && fail "installed files differ"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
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
window_tests --gtest_filter='*OpensTitleThenMainWindow*:*EscStopsASlowRunAndF1OpensTheHelp*'
in_wine 60 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
settle
VUMO_WINE_DISPLAY_SCALE=1.5 window_tests --gtest_filter='*FitsTheScreen*'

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
rm -rf "$scratch/prefix-install"
step "passed"
