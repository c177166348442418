#!/usr/bin/env bash
# Makes the Japanese text corpus the layout benchmarks compose: Debian's
# Japanese manual pages rendered to UTF-8 text, the first 40,000 lines.
# Usage: tools/make-ja-corpus.sh [OUTPUT]   (default build-release/ja-corpus.txt)
# Prints the corpus's character count. Installs the manual pages and their
# formatter from Debian packages when they are missing.
set -euo pipefail

out="${1:-build-release/ja-corpus.txt}"
lines=40000
pages=/usr/share/man/ja

need=()
for p in manpages-ja groff-base man-db bsdextrautils; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    need+=("$p")
  fi
done
if [ ${#need[@]} -gt 0 ]; then
  echo "make-ja-corpus: installing ${need[*]}" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

mkdir -p "$(dirname "$out")"
out="$(realpath "$(dirname "$out")")/$(basename "$out")"
tmp="$(mktemp "${out}.XXXXXX")"
trap 'rm -f "$tmp"' EXIT

# Pages in a fixed order, so that every machine makes the same corpus.
cd "$pages"
while IFS= read -r page; do
  MANWIDTH=80 man --encoding=UTF-8 -l "$page" 2>/dev/null | col -bx >>"$tmp" || true
  [ "$(wc -l <"$tmp")" -ge "$lines" ] && break
done < <(find . -type f -name '*.gz' | LC_ALL=C sort)
cd - >/dev/null

head -n "$lines" "$tmp" >"$out"
LC_ALL=C.UTF-8 wc -m <"$out"
