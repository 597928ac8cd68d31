#!/usr/bin/env bash
# Fails when a core file includes a layer it may not: the layers and what each
# may include are read from docs/architecture.md, so that page stays the one
# place the rule is written. Also fails on a folder of src/ the page does not
# name, on a window-toolkit include in the core, and on a core include in
# the command line or the Python module other than the public header.
set -euo pipefail
cd "$(dirname "$0")/.."

# "N. `name/` — ... May include `a/`, `b/`." or "... every layer before it." or "Includes nothing of ours."
rules=$(awk '
  /^## Layers/ { on = 1; next }
  /^## /       { on = 0 }
  on && /^[0-9]+\. `[a-z]+\/`/ {
    match($0, /`[a-z]+\//); name = substr($0, RSTART + 1, RLENGTH - 2)
    allowed = ""
    if ($0 ~ /every layer before it/) allowed = prior
    else if ((i = index($0, "May include")) > 0) {
      rest = substr($0, i)
      while (match(rest, /`[a-z]+\/`/)) { allowed = allowed " " substr(rest, RSTART + 1, RLENGTH - 3); rest = substr(rest, RSTART + RLENGTH) }
    }
    print name ":" allowed
    prior = prior " " name
  }' docs/architecture.md)
[ -n "$rules" ] || { echo "check_layers: no layer list found in docs/architecture.md" >&2; exit 1; }

declare -A may
for r in $(printf '%s\n' "$rules" | tr ' ' ','); do
  may[${r%%:*}]=",${r#*:},"
done

status=0
for dir in src/*/; do
  layer=$(basename "$dir")
  if [ -z "${may[$layer]+x}" ]; then
    echo "src/$layer/ is not a layer of docs/architecture.md: give it a place there" >&2
    status=1
  fi
done

while IFS=: read -r file line text; do
  layer=${file#src/}; layer=${layer%%/*}
  target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]+"([a-z]+)\/.*/\1/' <<<"$text")
  [ "$target" = "$layer" ] && continue
  [ -n "${may[$target]+x}" ] || continue
  case "${may[$layer]:-}" in
    *",$target,"*) ;;
    *) echo "$file:$line: $layer/ includes $target/, which it may not (docs/architecture.md)" >&2; status=1 ;;
  esac
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z]+/' src)

if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+<Q' src >&2; then
  echo "the core includes no window toolkit" >&2
  status=1
fi

# The command line and the Python module reach the core through its public header alone.
for front in app/cli app/python; do
  [ -d "$front" ] || continue
  if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z]+/' "$front" | grep -v '"orvane/orvane.h"' >&2; then
    echo "$front/ includes the core only through orvane/orvane.h" >&2
    status=1
  fi
done

[ $status -eq 0 ] && echo "Layers: every include in src/ runs downward; the command line uses the public header alone."
exit $status
