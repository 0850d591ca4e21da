#!/usr/bin/env bash
# The C++ lines changed since BASE (by default where this branch left main) follow
# .clang-format; prints what clang-format would make of them and fails when that differs.
# Lines no one changed keep their form.
#   tools/check_format.sh [BASE]
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)}
diff=$(git clang-format-14 --quiet --diff --extensions cpp,h "$base" -- . 2>&1 || true)
if [ -n "$diff" ] && [ "$diff" != "no modified files to format" ] &&
   [ "$diff" != "clang-format did not modify any files" ]; then
  echo "$diff"
  echo "changed lines that do not follow .clang-format (above); git clang-format-14 $base mends them" >&2
  exit 1
fi
echo "the changed lines follow .clang-format"
