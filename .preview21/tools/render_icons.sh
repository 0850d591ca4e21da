#!/bin/sh
# Renders the PNG icons of packaging/icons from the program's own picture, vumo.svg, at
# every size the desktop asks for. Needs rsvg-convert (Debian: librsvg2-bin).
#   tools/render_icons.sh [OUT-DIR]     (default: packaging/icons)
set -eu
icons=$(cd "$(dirname "$0")/../packaging/icons" && pwd)
out=${1:-$icons}
for size in 16 22 24 32 48 64 128 256 512; do
  rsvg-convert -w $size -h $size "$icons/vumo.svg" -o "$out/vumo-$size.png"
done
