#!/usr/bin/env bash
# Takes the README's picture of the desktop window, docs/gui.png: the bundled cow
# opened, its camouflage picture generated, the parameter and render inspectors open.
# The window runs on a virtual display (Xvfb) with a window manager (openbox) that
# draws the windows' frames and titles.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c \
  'openbox & sleep 1; ./build/bin/gui_screenshot data/models/cow.obj docs/gui.png'
