#!/usr/bin/env bash
# Checks that every tracked C++ source is as clang-format leaves it (the checked-in .clang-format,
# clang-format 14); --fix rewrites the ones that are not.
#   scripts/format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh reliability
mode=(--dry-run --Werror)
[ "${1:-}" = --fix ] && mode=(-i)
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 "${mode[@]}"
echo "format.sh: $(git ls-files '*.cpp' '*.h' | wc -l) files checked"
