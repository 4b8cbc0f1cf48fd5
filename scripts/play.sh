#!/usr/bin/env bash
# Sets up, builds the game alone (not the tests and benchmarks) and starts it in a window. Extra
# arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh lumoria
exec ./build/lumoria "$@"
