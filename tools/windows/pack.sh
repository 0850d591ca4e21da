#!/usr/bin/env bash
# Packs a program folder into the setup file (NSIS) and the MSI (wixl), both signed by
# sign.sh when it is given a certificate:
#   pack.sh FOLDER VERSION ICON OUTPUT    writes OUTPUT-setup.exe and OUTPUT.msi
# VUMO_PACK_QUICK=1 packs the setup file with zlib instead of solid LZMA, for test builds:
# four times the size, a sixth of the time.
# The publisher and the copyright line come from the Windows build's CMake cache.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$source/build/windows/program/CMakeCache.txt"; }
publisher=$(cache_value VUMO_PUBLISHER)
copyright=$(cache_value VUMO_COPYRIGHT)
website=$(cache_value VUMO_WEBSITE)
folder=$(cd "$1" && pwd)
version=$2
icon=$3
output=$4
# The version as a string that sorts as versions do, for the MSI's conditions, which compare
# registry values as strings; and the MSI's UpgradeCode, by which the setup file finds it.
# shellcheck disable=SC2086  # the version's parts
version_order=$(printf '%05d.%05d.%05d' ${version//./ })
upgrade_code=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/{\1}/p' "$source/packaging/windows/vumo.wxs")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- the setup file ----------------------------------------------------------------------
# The install and uninstall lists, one line per file, so that the uninstaller removes
# exactly what was installed and nothing else that may share the folder.
install_list=$work/files.install.nsh
uninstall_list=$work/files.uninstall.nsh
: >"$install_list"
: >"$uninstall_list"
(cd "$folder" && find . -type d | sort) | while read -r dir; do
  dir=${dir#./}
  win=${dir//\//\\}
  [ "$dir" = . ] && win=""
  echo "SetOutPath \"\$INSTDIR${win:+\\$win}\"" >>"$install_list"
  find "$folder/$dir" -maxdepth 1 -type f | sort | while read -r file; do
    echo "File \"$file\"" >>"$install_list"
    echo "Delete \"\$INSTDIR\\${win:+$win\\}$(basename "$file")\"" >>"$uninstall_list"
  done
done
(cd "$folder" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
  dir=${dir#./}
  echo "RMDir \"\$INSTDIR\\${dir//\//\\}\"" >>"$uninstall_list"
done
options=()
[ -z "${VUMO_SIGN_PFX:-}" ] || options+=(-DUNINSTALLER_FINALIZE="bash \"$here/sign.sh\" \"%1\"")
[ -z "${VUMO_PACK_QUICK:-}" ] || options+=(-V1 "-XSetCompressor /FINAL zlib")
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DVERSION_ORDER="$version_order" \
  -DUPGRADE_CODE="$upgrade_code" -DPUBLISHER="$publisher" -DWEBSITE="$website" \
  -DCOPYRIGHT="$copyright" -DFILES_INSTALL="$install_list" -DFILES_UNINSTALL="$uninstall_list" \
  -DICON="$icon" -DOUTFILE="$output-setup.exe" "${options[@]}" "$source/packaging/windows/vumo.nsi"

# --- the MSI -----------------------------------------------------------------------------
# wixl reads sources by relative paths only, hence the folder and icon by links in $work.
ln -s "$folder" "$work/files"
ln -s "$icon" "$work/vumo.ico"
# The setup file's check for a running vumo.exe, which the MSI carries and runs.
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DOUTFILE="$work/running-check.exe" \
  "$source/packaging/windows/running-check.nsi"
bash "$here/sign.sh" "$work/running-check.exe"
(
  cd "$work"
  find files/ -type f | sort | wixl-heat -p files/ --directory-ref INSTALLDIR \
    --component-group ProgramFiles --var var.Folder --win64 >files.wxs
  wixl -a x64 -D Version="$version" -D VersionOrder="$version_order" -D Publisher="$publisher" \
    -D Website="$website" -D Icon=vumo.ico -D RunningCheck=running-check.exe \
    -D Folder=files -D Win64=yes -o vumo.msi "$source/packaging/windows/vumo.wxs" files.wxs
  # What wixl cannot write itself: the desktop shortcut's condition; a major upgrade that
  # also replaces another build of the same version (VersionMax inclusive, 0x200); the
  # options among the properties passed to the elevated part of an install; the action
  # that runs the check for a running vumo.exe (2: a program in the Binary table); the
  # removal of a file on install (RemoveFile); and the version of each executable and DLL
  # in the File table, without which Windows Installer would let a versioned copy on disk
  # win over the package's file. A DLL without a version resource gets the program's
  # version, so that it replaces an unversioned copy.
  mkdir tables
  msiinfo export vumo.msi Component |
    awk -F'\t' 'BEGIN { OFS = "\t" } $1 == "DesktopShortcut" { $5 = "DESKTOP_SHORTCUT <> \"0\"" } { print }' \
      >tables/Component.idt
  msiinfo export vumo.msi Upgrade |
    awk -F'\t' 'BEGIN { OFS = "\t" } { sub(/\r$/, "") } $7 == "WIX_UPGRADE_DETECTED" { if ($5 % 1024 < 512) $5 += 512 } { print }' \
      >tables/Upgrade.idt
  msiinfo export vumo.msi Property |
    awk -F'\t' 'BEGIN { OFS = "\t" } { sub(/\r$/, "") } $1 == "SecureCustomProperties" { $2 = $2 ";INSTALLDIR;DESKTOP_SHORTCUT" } { print }' \
      >tables/Property.idt
  grep -q '^SecureCustomProperties' tables/Property.idt ||
    printf 'SecureCustomProperties\tINSTALLDIR;DESKTOP_SHORTCUT\n' >>tables/Property.idt
  { msiinfo export vumo.msi CustomAction | tr -d '\r'
    printf 'RefuseWhileVumoRuns\t2\tRunningCheck\t%s\t\n' \
      '/INSTALLDIR=[INSTALLDIR] /REMEMBERED=[REMEMBERED_INSTALLDIR] /SETUP=[SETUP_FOLDER]'
  } >tables/CustomAction.idt
  # An earlier setup file's uninstaller, run in place by RemoveSetupInstall, leaves its own
  # file; it goes with the files of an earlier kind, before the new ones are copied.
  printf 'FileKey\tComponent_\tFileName\tDirProperty\tInstallMode\ns72\ts72\tL255\ts72\ti2\nRemoveFile\tFileKey\n%s\n' \
    $'SetupUninstaller\tOptions\tuninstall.exe\tINSTALLDIR\t1' >tables/RemoveFile.idt
  : >versions.txt
  while read -r file; do
    pe_version=$(wrestool -x --raw -t 16 "$file" 2>/dev/null | python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
at = data.find(struct.pack("<I", 0xFEEF04BD))  # VS_FIXEDFILEINFO
if at >= 0:
    high, low = struct.unpack_from("<II", data, at + 8)
    print(f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}")')
    printf '%s\t%s\n' "$(basename "$file")" "${pe_version:-$version.0}" >>versions.txt
  done < <(find files/ -type f \( -name '*.exe' -o -name '*.dll' \))
  msiinfo export vumo.msi File | tr -d '\r' |
    awk -F'\t' 'BEGIN { OFS = "\t" } NR == FNR { version[$1] = $2; next }
      FNR > 3 { name = $3; sub(/.*\|/, "", name); if (name in version) $5 = version[name] } { print }' versions.txt - \
      >tables/File.idt
  (cd tables && msibuild ../vumo.msi -i Component.idt -i Upgrade.idt -i Property.idt -i CustomAction.idt -i RemoveFile.idt -i File.idt)
  msiinfo export vumo.msi Component | grep -q 'DESKTOP_SHORTCUT <> "0"'
  msiinfo export vumo.msi Upgrade | tr -d '\r' | grep -q $'\t513\t\tWIX_UPGRADE_DETECTED$'
  [ "$(msiinfo export vumo.msi File | tail -n +4 | wc -l)" = "$(find files/ -type f | wc -l)" ]
  [ "$(msiinfo export vumo.msi File | tail -n +4 | awk -F'\t' '$5 != ""' | wc -l)" = "$(wc -l <versions.txt)" ]
)
mv "$work/vumo.msi" "$output.msi"
bash "$here/sign.sh" "$output-setup.exe" "$output.msi"
