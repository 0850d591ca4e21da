#!/bin/sh
# check_package.sh BUILD-DIR DESKTOP-FILE METAINFO APP-ID
# Validates the desktop entry and the AppStream metadata, makes the Debian package with
# CPack into a temporary folder, runs lintian on it (no error allowed) and checks that it
# lists every installed file.
set -eu
build=$1 desktop=$2 metainfo=$3 id=$4
for tool in desktop-file-validate appstreamcli lintian dpkg-deb dpkg-shlibdeps cpack; do
  command -v $tool >/dev/null 2>&1 || { echo "skipped: $tool is not installed" >&2; exit 77; }
done

desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/vumo_*_amd64.deb)
lintian --no-cfg --fail-on error "$deb"

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$out/listing"
missing=0
for file in \
  /usr/bin/vumo /usr/bin/vumo-batch /usr/libexec/vumo/vumo \
  /usr/share/vumo/ICRU.dat /usr/share/vumo/Mus_Vumo.dat \
  /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
  /usr/share/icons/hicolor/16x16/apps/$id.png /usr/share/icons/hicolor/22x22/apps/$id.png \
  /usr/share/icons/hicolor/24x24/apps/$id.png /usr/share/icons/hicolor/32x32/apps/$id.png \
  /usr/share/icons/hicolor/48x48/apps/$id.png /usr/share/icons/hicolor/64x64/apps/$id.png \
  /usr/share/icons/hicolor/128x128/apps/$id.png /usr/share/icons/hicolor/256x256/apps/$id.png \
  /usr/share/icons/hicolor/512x512/apps/$id.png /usr/share/icons/hicolor/scalable/apps/$id.svg \
  /usr/share/man/man1/vumo.1.gz /usr/share/man/man1/vumo-batch.1.gz \
  /usr/share/doc/vumo/copyright /usr/share/doc/vumo/changelog.gz \
  /usr/share/doc/vumo/help_ja.html /usr/share/doc/vumo/help_en.html \
  /usr/share/doc/vumo/worksheets/depth_ja.html /usr/share/doc/vumo/worksheets/depth_en_teacher.html; do
  grep -qx "$file" "$out/listing" || { echo "missing from the package: $file" >&2; missing=1; }
done
[ $missing -eq 0 ]

# The window's fonts are dependencies, besides what dpkg-shlibdeps found.
depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-noto-cjk fonts-liberation2 libqt6widgets6; do
  echo "$depends" | grep -q "$package" || { echo "not a dependency: $package" >&2; exit 1; }
done
echo "package checks passed: $(basename "$deb")"
