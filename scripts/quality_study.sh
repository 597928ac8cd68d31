#!/usr/bin/env bash
# Measures every difficulty on the bundled models and, when present, on the
# shared ones (../shared/models, or the folder ORVANE_MODELS names) from three views, and prints one Markdown
# table row per picture: the meter's score with its feature and window, the
# adversary, the halo and the shape figure; then, per difficulty, the medians of
# score and adversary and the least shape figure. Extra arguments (e.g. --classic,
# --set PATH=VALUE) go to every 'orvane image'. The pictures and JSON reports stay in
# $OUT (a temporary folder unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${OUT:-$(mktemp -d)}
mkdir -p "$OUT"
models=(data/models/cow.obj data/models/bunny_npm.obj)
shared=${ORVANE_MODELS:-../shared/models}
for m in armadillo bunny_cgal fandisk; do
  if [ -f "$shared/$m.obj" ]; then models+=("$shared/$m.obj"); fi
done
echo "| model | view | difficulty | score | feature, window | adversary | halo (in / band / beyond) | shape z |"
echo "|---|---|---|---|---|---|---|---|"
for model in "${models[@]}"; do
  name=$(basename "$model" .obj)
  for orbit in 0,0 40,15 -70,10; do
    for difficulty in easy medium hard; do
      base="$OUT/${name}_${orbit/,/_}_$difficulty"
      ./build/bin/orvane image "$model" --size 640x480 --orbit "$orbit" --difficulty "$difficulty" \
        -o "$base.png" --json "$base.json" "$@" >/dev/null 2>&1 || { echo "| $name | $orbit | $difficulty | failed |"; continue; }
    done
  done
done
python3 - "$OUT" "${models[@]}" <<'PY'
import json, os, statistics, sys
out, models = sys.argv[1], [os.path.splitext(os.path.basename(m))[0] for m in sys.argv[2:]]
rows = {}
for name in models:
    for orbit in ("0,0", "40,15", "-70,10"):
        for d in ("easy", "medium", "hard"):
            path = os.path.join(out, "%s_%s_%s.json" % (name, orbit.replace(",", "_"), d))
            if not os.path.exists(path):
                continue
            j = json.load(open(path)); l, h, s = j["local"], j["halo"], j["shape"]
            adv = l.get("adversary")
            rows.setdefault(d, []).append((l["score"], adv, s["z"]))
            print("| %s | %s | %s | %.2f | %s, %d px | %s | %.2f (%.2f / %.2f / %.2f) | %.1f |" % (
                name, orbit, d, l["score"], l["feature"].replace("_", " "), l["side"],
                "%.2f" % adv if adv is not None else "-", h["halo"], h["inside"], h["band"], h["beyond"], s["z"]))
print()
print("| difficulty | pictures | median score | median adversary | least shape z |")
print("|---|---|---|---|---|")
for d in ("easy", "medium", "hard"):
    r = rows.get(d, [])
    if not r:
        continue
    advs = [a for _, a, _ in r if a is not None]
    print("| %s | %d | %.2f | %s | %.1f |" % (d, len(r), statistics.median(x for x, _, _ in r),
          "%.2f" % statistics.median(advs) if advs else "-", min(z for _, _, z in r)))
PY
