#!/usr/bin/env bash
# Installs what is missing, builds the game natively and runs it headless.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset native
cmake --build --preset native --parallel "$(nproc)" --target rescue_sample

# Until the game's scenes and the headless driver can play a run on their own, this is a
# headless run of the small sample scene, printing what happens frame by frame.
# When they can, the game's own run goes here instead: build/bin/rescue demo
exec build/bin/rescue_sample "$@"
