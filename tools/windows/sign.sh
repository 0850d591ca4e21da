#!/usr/bin/env bash
# Signs Windows executables and MSIs in place with osslsigncode (Authenticode, SHA-256),
# when VUMO_SIGN_PFX names a PKCS#12 file and VUMO_SIGN_PASSWORD holds its password; with
# a timestamp from the RFC 3161 server VUMO_SIGN_TIMESTAMP names, if set, and the home
# page VUMO_WEBSITE as the publisher's address. Without a certificate it signs nothing.
#   sign.sh FILE...
set -euo pipefail
[ -n "${VUMO_SIGN_PFX:-}" ] || exit 0
: "${VUMO_SIGN_PASSWORD?VUMO_SIGN_PFX is set, VUMO_SIGN_PASSWORD is not}"
options=(-h sha256 -n Vumo)
[ -z "${VUMO_WEBSITE:-}" ] || options+=(-i "$VUMO_WEBSITE")
[ -z "${VUMO_SIGN_TIMESTAMP:-}" ] || options+=(-ts "$VUMO_SIGN_TIMESTAMP")
for file in "$@"; do
  # The password goes through a pipe, not the command line that ps shows.
  osslsigncode sign -pkcs12 "$VUMO_SIGN_PFX" -readpass <(printf '%s' "$VUMO_SIGN_PASSWORD") \
    "${options[@]}" \
    -in "$file" -out "$file.signed" >/dev/null
  mv "$file.signed" "$file"
done
