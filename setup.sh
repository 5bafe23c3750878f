#!/usr/bin/env bash
# Sets up a Debian machine for Ostrovar/Corvane, builds, then runs what was asked.
#   ./setup.sh          install missing packages, configure and build
#   ./setup.sh run ...  ... then run the show (arguments go to ostrovar)
#   ./setup.sh test     ... then run every test under Xvfb
# Idempotent: packages already present are not touched; the build is incremental.
set -euo pipefail
cd "$(dirname "$0")"

ACTION="${1:-build}"
[ $# -gt 0 ] && shift

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libglew-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libpng-dev libjpeg62-turbo-dev libogg-dev libvorbis-dev libfreetype-dev fonts-dejavu-core
  googletest libgtest-dev libbenchmark-dev xvfb xauth
  libassimp-dev assimp-utils ffmpeg vorbis-tools libirrlicht-dev libcli11-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

BUILD_DIR="${BUILD_DIR:-build}"
WERROR=OFF
[ "$ACTION" = "test" ] && WERROR=ON
cmake -S . -B "$BUILD_DIR" -G Ninja -DCORVANE_WERROR="$WERROR"
cmake --build "$BUILD_DIR"

case "$ACTION" in
  build) ;;
  run) exec "$BUILD_DIR/bin/ostrovar" "$@" ;;
  test)
    exec xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --test-dir "$BUILD_DIR" --output-on-failure -j2 "$@" ;;
  *) echo "usage: $0 [build|run|test]" >&2; exit 2 ;;
esac
