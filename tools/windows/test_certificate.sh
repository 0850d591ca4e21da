#!/usr/bin/env bash
# A throw-away self-signed code-signing certificate for the Windows tests:
#   test_certificate.sh DIR   writes DIR/vumo-test.pfx (password "vumo-test") and
#                             DIR/vumo-test.pem, the certificate to verify against
set -euo pipefail
dir=$1
rm -rf "$dir"
mkdir -p "$dir"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Vumo test signing/O=The Vumo developers" \
  -addext keyUsage=critical,digitalSignature -addext extendedKeyUsage=codeSigning \
  -keyout "$dir/vumo-test.key" -out "$dir/vumo-test.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$dir/vumo-test.key" -in "$dir/vumo-test.pem" \
  -passout pass:vumo-test -out "$dir/vumo-test.pfx"
rm "$dir/vumo-test.key"
