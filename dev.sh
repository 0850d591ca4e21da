#!/usr/bin/env bash
# Set-up, build and the two everyday commands on Debian 12:
#   bash dev.sh run    install what is missing, build, open the program
#   bash dev.sh test   install what is missing, build, run every test (plus a sanitizer build)
#   bash dev.sh package  install what is missing, build, write build/vumo_<version>_amd64.deb
#   bash dev.sh windows  cross-build for 64-bit Windows: build/windows/vumo-<version>-win64-setup.exe,
#                        .msi, .zip and SHA256SUMS (Qt for Windows is built once, kept under
#                        ~/.cache/vumo); signed when VUMO_SIGN_PFX and VUMO_SIGN_PASSWORD are set
#   bash dev.sh windows-test  the Windows build, signed with a throw-away certificate, and its
#                        tests under Wine
#   bash dev.sh web      the browser edition: build/web/site/, build/web/vumo.html and the zip
#   bash dev.sh web-test  its tests: the core's suite under node, the page in Chromium and
#                        WebKitGTK (and Firefox ESR with VUMO_FIREFOX=1)
#   bash dev.sh web-bench  10,000 pairs in the page (headless Chromium) and in the window
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libxcb1-dev
  fonts-noto-cjk fonts-liberation2
  xvfb xauth xdotool x11-utils openbox faketime
  dbus-daemon at-spi2-core python3-pyatspi
  dpkg-dev file lintian desktop-file-utils appstream
  clang-14 libclang-rt-14-dev clang-format-14
  python3 python3-xraylib python3-matplotlib python3-numpy python3-scipy python3-xlib
  locales
)
# For the Windows build and its tests under Wine.
windows_packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 googletest
  ninja-build dpkg-dev debian-archive-keyring wine64 nsis wixl msitools osslsigncode openssl
  icoutils zip binutils locales
)
# For the browser edition and its tests: Debian's emscripten (it brings node) and a real
# Chromium driven through chromium-driver, and WebKitGTK (the engine family of Safari) through
# webkit2gtk-driver under Xvfb; no browser is ever downloaded.
web_packages=(emscripten chromium chromium-driver python3-selenium webkit2gtk-driver xvfb python3-pil)
# Firefox ESR for its optional test (driven through Marionette; Debian has no geckodriver),
# installed when VUMO_FIREFOX=1; without it that test is skipped.
firefox_packages=(firefox-esr)
# npm for the pinned axe-core; Debian's, unless the machine's Node.js brings its own.
command -v npm >/dev/null 2>&1 || web_packages+=(npm)

install_missing() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # Wait for another install that holds the package lock rather than fail at once.
  local lock=(-o DPkg::Lock::Timeout=900)
  "${sudo[@]}" apt-get "${lock[@]}" update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# A locale whose decimal separator is a comma, for the test that numbers in text boxes are
# read without regard to it.
make_comma_locale() {
  locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
}

jobs=${VUMO_JOBS:-$(nproc)}  # compilers and tests at once

build() {  # build <dir> [cmake options...]
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null &&
    cmake --build "$dir" -j"$jobs"
}

# Each stage of the tests runs even when one before it failed, so that a failing test does
# not hide the sanitizer's or the fuzzer's findings; the command fails at the end, naming
# the stages that failed. A stage whose build failed is not run.
failed_stages=()
stage() {  # stage <name> <command...>
  local name=$1
  shift
  echo "== $name"
  if ! "$@"; then
    failed_stages+=("$name")
    return 1
  fi
}
fuzz_build() {
  CXX=clang++-14 build build-fuzz -DVUMO_BUILD_FUZZERS=ON -DVUMO_BUILD_APP=OFF \
    -DVUMO_BUILD_TESTS=OFF -DVUMO_BUILD_BENCHMARKS=OFF
}
report_stages() {
  if [ ${#failed_stages[@]} -gt 0 ]; then
    printf 'failed: %s\n' "${failed_stages[@]}" >&2
    exit 1
  fi
  echo "every stage passed"
}

case "${1:-}" in
  run)
    install_missing
    build build -DVUMO_BUILD_APP=ON -DVUMO_SANITIZE=OFF
    # The program reads ICRU.dat and Mus_Vumo.dat from its working directory.
    cd physics-data && exec ../build/app/qt/vumo
    ;;
  test)
    install_missing
    make_comma_locale
    # The lines this branch changed follow .clang-format (on main itself: none changed).
    stage "format of changed lines" tools/check_format.sh || true
    stage "build" build build -DVUMO_BUILD_APP=ON -DVUMO_SANITIZE=OFF &&
      stage "tests" ctest --test-dir build --output-on-failure -j"$jobs" || true
    # The core again under AddressSanitizer and UndefinedBehaviorSanitizer: the histories
    # that Start, Clear and Reset interrupt from inside their yields among them.
    stage "sanitizer build" build build-sanitize -DVUMO_SANITIZE=ON -DVUMO_BUILD_APP=OFF \
      -DVUMO_BUILD_BENCHMARKS=OFF &&
      stage "sanitizer tests" env ASAN_OPTIONS=detect_leaks=1 \
        ctest --test-dir build-sanitize --output-on-failure -j"$jobs" || true
    # libFuzzer (clang) over both data-file readers, their plausibility rules and the
    # numeric-text rule, 20 s a target, the targets side by side: a crash, a timeout, a
    # sanitizer report or a broken expectation fails.
    stage "fuzz build" fuzz_build && stage "fuzz" fuzz/run.sh build-fuzz 20 || true
    report_stages
    ;;
  package)
    install_missing
    build build -DVUMO_BUILD_APP=ON -DVUMO_SANITIZE=OFF
    (cd build && cpack -G DEB)
    ;;
  windows)
    packages+=("${windows_packages[@]}")
    install_missing
    bash tools/windows/build.sh
    ;;
  windows-test)
    packages+=("${windows_packages[@]}")
    install_missing
    build build -DVUMO_BUILD_APP=ON -DVUMO_SANITIZE=OFF  # vumo-batch and the window tests
    bash tools/windows/test_certificate.sh build/windows/test-certificate
    VUMO_SIGN_PFX=$PWD/build/windows/test-certificate/vumo-test.pfx VUMO_SIGN_PASSWORD=vumo-test \
      VUMO_SIGN_TIMESTAMP="" bash tools/windows/build.sh --tests
    bash tools/windows/test.sh
    ;;
  web)
    packages+=("${web_packages[@]}")
    install_missing
    bash tools/web/build.sh
    ;;
  web-test)
    packages+=("${web_packages[@]}")
    if [ "${VUMO_FIREFOX:-0}" = 1 ]; then packages+=("${firefox_packages[@]}"); fi
    install_missing
    # The reference: the Linux vumo-batch.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVUMO_BUILD_APP=ON -DVUMO_SANITIZE=OFF >/dev/null
    cmake --build build -j"$jobs" --target vumo-batch
    bash tools/web/build.sh --tests
    ctest --test-dir build/web/cmake --output-on-failure -j"$jobs"
    /usr/bin/python3 tools/web/test.py
    /usr/bin/python3 tools/web/firefox_test.py
    # axe-core at the version the lock pins, from npm, for the audits of the page.
    (cd tools/web && npm ci --no-audit --no-fund --loglevel=error)
    /usr/bin/python3 tools/web/accessibility_test.py
    ;;
  web-bench)
    packages+=("${web_packages[@]}")
    install_missing
    build build -DVUMO_BUILD_APP=ON -DVUMO_SANITIZE=OFF
    bash tools/web/build.sh
    # Lighthouse at the version the lock pins, from npm, for the page's mobile figures.
    (cd tools/web/lighthouse && npm ci --no-audit --no-fund --loglevel=error)
    /usr/bin/python3 tools/web/bench.py
    ;;
  *)
    echo "usage: bash dev.sh run | test | package | windows | windows-test | web | web-test | web-bench" >&2
    exit 2
    ;;
esac
