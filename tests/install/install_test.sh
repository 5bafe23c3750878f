#!/usr/bin/env bash
# Installs the engine into a scratch prefix, builds a separate project against
# the installed package and runs it (needs a display: run under Xvfb).
set -euo pipefail
BUILD_DIR="$1"
SOURCE_DIR="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cmake --install "$BUILD_DIR" --prefix "$WORK/prefix" > "$WORK/install.log"
cmake -S "$SOURCE_DIR/tests/install/consumer" -B "$WORK/build" -G Ninja \
  -DCMAKE_PREFIX_PATH="$WORK/prefix" > "$WORK/configure.log"
cmake --build "$WORK/build" > "$WORK/build.log" || { cat "$WORK/build.log"; exit 1; }
SDL_AUDIODRIVER=dummy "$WORK/build/consumer"
