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
folder=$(cd "$1" && pwd)
version=$2
icon=$3
output=$4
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
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DPUBLISHER="$publisher" \
  -DCOPYRIGHT="$copyright" -DFILES_INSTALL="$install_list" -DFILES_UNINSTALL="$uninstall_list" \
  -DICON="$icon" -DOUTFILE="$output-setup.exe" "${options[@]}" "$source/packaging/windows/vumo.nsi"

# --- the MSI -----------------------------------------------------------------------------
# wixl reads sources by relative paths only, hence the folder and icon by links in $work.
ln -s "$folder" "$work/files"
ln -s "$icon" "$work/vumo.ico"
(
  cd "$work"
  find files/ -type f | sort | wixl-heat -p files/ --directory-ref INSTALLDIR \
    --component-group ProgramFiles --var var.Folder --win64 >files.wxs
  wixl -a x64 -D Version="$version" -D Publisher="$publisher" -D Icon=vumo.ico \
    -D Folder=files -D Win64=yes -o vumo.msi "$source/packaging/windows/vumo.wxs" files.wxs
  # What wixl cannot write itself: the desktop shortcut's condition, and a major upgrade
  # that also replaces another build of the same version (VersionMax inclusive, 0x200).
  mkdir tables
  msiinfo export vumo.msi Component |
    awk -F'\t' 'BEGIN { OFS = "\t" } $1 == "DesktopShortcut" { $5 = "DESKTOP_SHORTCUT <> \"0\"" } { print }' \
      >tables/Component.idt
  msiinfo export vumo.msi Upgrade |
    awk -F'\t' 'BEGIN { OFS = "\t" } { sub(/\r$/, "") } $7 == "WIX_UPGRADE_DETECTED" { if ($5 % 1024 < 512) $5 += 512 } { print }' \
      >tables/Upgrade.idt
  (cd tables && msibuild ../vumo.msi -i Component.idt -i Upgrade.idt)
  msiinfo export vumo.msi Component | grep -q 'DESKTOP_SHORTCUT <> "0"'
  msiinfo export vumo.msi Upgrade | tr -d '\r' | grep -q $'\t513\t\tWIX_UPGRADE_DETECTED$'
  [ "$(msiinfo export vumo.msi File | tail -n +4 | wc -l)" = "$(find files/ -type f | wc -l)" ]
)
mv "$work/vumo.msi" "$output.msi"
bash "$here/sign.sh" "$output-setup.exe" "$output.msi"
