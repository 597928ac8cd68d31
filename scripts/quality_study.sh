#!/usr/bin/env bash
# Measures every difficulty on the bundled models and, when present, on the
# shared ones (../shared/models, or the folder ORVANE_MODELS names) from three views, and prints one Markdown
# table row per picture: the meter's score with its feature and window, the
# halo and the shape figure. Extra arguments (e.g. --set PATH=VALUE) go to
# every 'orvane image'. The pictures and JSON reports stay in $OUT (a
# temporary folder unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${OUT:-$(mktemp -d)}
models=(data/models/cow.obj data/models/bunny_npm.obj)
shared=${ORVANE_MODELS:-../shared/models}
for m in armadillo bunny_cgal fandisk; do
  if [ -f "$shared/$m.obj" ]; then models+=("$shared/$m.obj"); fi
done
echo "| model | view | difficulty | score | feature, window | halo (in / band / beyond) | shape z |"
echo "|---|---|---|---|---|---|---|"
for model in "${models[@]}"; do
  name=$(basename "$model" .obj)
  for orbit in 0,0 40,15 -70,10; do
    for difficulty in easy medium hard; do
      base="$OUT/${name}_${orbit/,/_}_$difficulty"
      ./build/bin/orvane image "$model" --size 640x480 --orbit "$orbit" --difficulty "$difficulty" \
        -o "$base.png" --json "$base.json" "$@" >/dev/null 2>&1 || { echo "| $name | $orbit | $difficulty | failed |"; continue; }
      python3 - "$base.json" "$name" "$orbit" "$difficulty" <<'PY'
import json, sys
j = json.load(open(sys.argv[1])); l, h, s = j["local"], j["halo"], j["shape"]
print("| %s | %s | %s | %.2f | %s, %d px | %.2f (%.2f / %.2f / %.2f) | %.1f |" % (
    sys.argv[2], sys.argv[3], sys.argv[4], l["score"], l["feature"].replace("_", " "), l["side"],
    h["halo"], h["inside"], h["band"], h["beyond"], s["z"]))
PY
    done
  done
done
