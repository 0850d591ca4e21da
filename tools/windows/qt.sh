#!/usr/bin/env bash
# Builds Qt for 64-bit Windows once per machine and prints its install prefix.
#
# The source is Debian's qtbase of the host Qt's version (the Windows Qt uses the host's
# moc, rcc and uic), fetched through a private apt state so that the system's apt
# configuration is never touched. The installed prefix lives outside the checkout, under
# ${XDG_CACHE_HOME:-~/.cache}/vumo/, in a folder keyed by the source version, the compiler
# version, the configure flags and the toolchain file; later runs find it and build
# nothing. Progress goes to stderr, the prefix alone to stdout.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain_source=$here/../../cmake/mingw-w64-x86_64.cmake
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vumo
jobs=${VUMO_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}  # one compiler can take 1 GB

log() { echo "qt.sh: $*" >&2; }

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream_version=${host_version%%+*}   # 6.4.2
compiler_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)

# Core, Gui, Widgets and the windows and offscreen platform plugins; nothing else.
# Debian's +dfsg source drops src/3rdparty/wintab, hence no tablet events.
configure_flags=(
  -release -shared -opensource -confirm-license
  -nomake tests -nomake examples -xplatform win32-g++
  -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
  -no-libjpeg -no-icu -no-dbus -no-opengl -no-zstd
  -no-feature-sql -no-feature-network -no-feature-testlib -no-feature-printsupport
  -no-feature-concurrent -no-feature-xml -no-feature-vulkan -no-feature-tabletevent
)

# No builder's path in the binaries (assertion texts, __FILE__): the source and build trees
# are mapped to neutral names, written here with WORK for the work folder so that the
# cache key does not depend on where the cache is.
prefix_maps='-ffile-prefix-map=WORK/src=qtbase -ffile-prefix-map=WORK/build=qtbase-build'

key=$(printf '%s\n' "$host_version" "$compiler_version" "${configure_flags[*]}" "$prefix_maps" |
  cat - "$toolchain_source" | sha256sum | cut -c1-16)
prefix=$cache/qt-mingw-$upstream_version-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/qt-mingw.lock"
flock 9   # another run building the same Qt: wait for it
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# --- the source, through a private apt state --------------------------------------------
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
# The archive is the one this machine's apt already uses; the tree names no host of its own.
apt_source_files=(/etc/apt/sources.list.d/*.sources /etc/apt/sources.list)
uri=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
  grep -v security | head -n1 || true)
[ -n "$uri" ] || uri=$(sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\).*/\2/p' \
  /etc/apt/sources.list 2>/dev/null | grep -v security | head -n1 || true)
if [ -z "$uri" ]; then
  log "no Debian archive found in the apt sources read: ${apt_source_files[*]}"
  log "add the archive this machine installs from to one of them, as apt-get needs anyway"
  exit 1
fi
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $codename main" \
  >"$apt_dir/sources.list"
apt_options=(
  -o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
  -o Dir::State::lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
  -o APT::Sandbox::User="$(id -un)" -o DPkg::Lock::Timeout=900
)
log "fetching qt6-base $host_version source from $uri"
apt-get "${apt_options[@]}" -q update >&2
# The host's exact revision, else the newest revision of the same upstream version.
source_version=$(apt-cache "${apt_options[@]}" showsrc qt6-base 2>/dev/null |
  sed -n 's/^Version: //p' | grep -Fx "$host_version" || true)
if [ -z "$source_version" ]; then
  source_version=$(apt-cache "${apt_options[@]}" showsrc qt6-base 2>/dev/null |
    sed -n 's/^Version: //p' | grep "^$upstream_version+" | sort -V | tail -n1 || true)
fi
if [ -z "$source_version" ]; then
  log "no qt6-base $upstream_version source in $uri $codename"
  exit 1
fi

work=$cache/qt-mingw-work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/download"
(cd "$work/download" && apt-get "${apt_options[@]}" -q source --download-only "qt6-base=$source_version" >&2)
dpkg-source -x "$work"/download/qt6-base_*.dsc "$work/src" >&2
rm -rf "$work/download"

# --- configure, build, install ----------------------------------------------------------
mkdir -p "$prefix" "$work/build"
cp "$toolchain_source" "$prefix/mingw-w64-x86_64.cmake"   # Qt chain-loads it by this path
log "configuring (flags: ${configure_flags[*]})"
maps=${prefix_maps//WORK/$work}
(cd "$work/build" && "$work/src/configure" -prefix "$prefix" "${configure_flags[@]}" \
  -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
  -DCMAKE_C_FLAGS="$maps" -DCMAKE_CXX_FLAGS="$maps" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >&2
log "building with $jobs jobs"
ninja -C "$work/build" -j"$jobs" >&2
ninja -C "$work/build" install | tail -n 2 >&2
printf 'source %s\ng++-mingw-w64-x86-64-posix %s\nflags %s %s\n' "$source_version" "$compiler_version" \
  "${configure_flags[*]}" "$prefix_maps" >"$prefix/.complete"
rm -rf "$work"   # source 290 MB and build 700 MB; the prefix keeps 80 MB
log "installed $prefix"
echo "$prefix"
