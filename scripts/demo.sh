#!/usr/bin/env bash
# Sets up, builds and makes a camouflage picture of the bundled cow model at
# medium difficulty, out/demo.eps (traced vector picture) and out/demo.png, and a
# camouflage movie of the bundled cactus animation, out/demo.gif, with its frames in
# out/demo_video/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
mkdir -p out
for picture in out/demo.eps out/demo.png; do
  ./build/bin/orvane image data/models/cow.obj --difficulty medium -o "$picture"
done
mkdir -p out/demo_video
./build/bin/orvane video data/animations/cactus.ov --size 640x480 --no-scene --loop \
  -o out/demo_video/cactus.png --movie out/demo.gif
echo "The pictures are in $(pwd)/out: demo.eps, demo.png, and the movie demo.gif with its frames in demo_video/"
