#!/usr/bin/env bash
# Checks every tracked .cpp and .h against the project's .clang-format (clang-format-14, as
# scripts/packages.sh installs it) and names the files that are off, with the command that
# formats them.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
FORMAT="${CLANG_FORMAT:-clang-format-14}"
if ! command -v "$FORMAT" >/dev/null 2>&1; then
    echo "check-format: $FORMAT is not installed (Debian package clang-format-14)" >&2
    exit 1
fi

# A style file it cannot read would show as no file differing.
"$FORMAT" --style=file --dump-config >/dev/null

# One run over all the files: clang-format names each place that differs as FILE:LINE:COL.
mapfile -t off < <(git ls-files -z -- '*.cpp' '*.h' |
    xargs -0 "$FORMAT" --style=file --dry-run --Werror 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)

if [ ${#off[@]} -ne 0 ]; then
    echo "check-format: ${#off[@]} file(s) differ from .clang-format:" >&2
    printf '  %s\n' "${off[@]}" >&2
    echo "check-format: to format them: $FORMAT -i ${off[*]}" >&2
    exit 1
fi
echo "check-format: every tracked .cpp and .h is formatted"
