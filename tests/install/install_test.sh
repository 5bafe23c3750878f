#!/usr/bin/env bash
# Installs the engine into a scratch prefix and checks the package: the
# headers installed are exactly corvane.h and what it includes (none private,
# none reaching GL or SDL), all in one "corvane" folder and clean under
# -Wall -Wextra -Wpedantic; a separate program builds against the package
# alone, once through the CMake package and once through pkg-config, and runs
# (needs a display: run under Xvfb); the installed examples build against it.
set -euo pipefail
BUILD_DIR="$1"
SOURCE_DIR="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
PREFIX="$WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$PREFIX" > "$WORK/install.log"

# The package puts one name on a program's include path: corvane.
if [ "$(ls "$PREFIX/include")" != "corvane" ]; then
  echo "install: $PREFIX/include holds more than the corvane folder: $(ls "$PREFIX/include")"
  exit 1
fi
# What the compiler opens for #include <corvane/corvane.h> with the package's folder alone.
INCLUDE="$PREFIX/include/corvane"
echo '#include <corvane/corvane.h>' > "$WORK/probe.cpp"
"${CXX:-c++}" -std=c++20 -I"$PREFIX/include" -M "$WORK/probe.cpp" > "$WORK/deps.txt" ||
  { echo "install: corvane.h does not compile from the package alone"; exit 1; }
# A program's own strict warnings must not fire in the engine's headers.
"${CXX:-c++}" -std=c++20 -I"$PREFIX/include" -Wall -Wextra -Wpedantic -Werror -fsyntax-only \
  "$WORK/probe.cpp" || { echo "install: the public headers warn (above)"; exit 1; }
tr ' \\' '\n\n' < "$WORK/deps.txt" | grep "^$INCLUDE/" | sort -u > "$WORK/needed.txt"
find "$PREFIX/include" -type f | sort > "$WORK/installed.txt"
if ! cmp -s "$WORK/needed.txt" "$WORK/installed.txt"; then
  echo "install: the installed headers differ from what corvane.h needs (< needed, > installed):"
  diff "$WORK/needed.txt" "$WORK/installed.txt" | sed "s|$PREFIX/||" || true
  exit 1
fi
if grep -l -E '_internal\.h|#[[:space:]]*include[[:space:]]*<(GL/|SDL)' $(cat "$WORK/installed.txt"); then
  echo "install: the headers above reach private, GL or SDL headers"
  exit 1
fi
echo "install: $(wc -l < "$WORK/installed.txt") public headers"

cmake -S "$SOURCE_DIR/tests/install/consumer" -B "$WORK/build" -G Ninja \
  -DCMAKE_PREFIX_PATH="$PREFIX" > "$WORK/configure.log" || { cat "$WORK/configure.log"; exit 1; }
cmake --build "$WORK/build" > "$WORK/build.log" || { cat "$WORK/build.log"; exit 1; }
CHARACTER="$SOURCE_DIR/tests/data/models/b3d/minetest_game/character.b3d"
SDL_AUDIODRIVER=dummy "$WORK/build/consumer" "$CHARACTER"

# The same program through pkg-config, with nothing but its flags.
export PKG_CONFIG_PATH="$(dirname "$(find "$PREFIX" -name corvane.pc)")"
"${CXX:-c++}" "$SOURCE_DIR/tests/install/consumer/main.cpp" -o "$WORK/consumer-pc" \
  $(pkg-config --cflags --libs corvane) || { echo "install: the pkg-config build failed"; exit 1; }
SDL_AUDIODRIVER=dummy "$WORK/consumer-pc" "$CHARACTER"

# The installed examples build against the package as their README says.
cmake -S "$PREFIX/share/corvane/examples" -B "$WORK/examples" -G Ninja \
  -DCMAKE_PREFIX_PATH="$PREFIX" > "$WORK/examples-configure.log" ||
  { cat "$WORK/examples-configure.log"; echo "install: the installed examples do not configure"; exit 1; }
cmake --build "$WORK/examples" > "$WORK/examples-build.log" ||
  { cat "$WORK/examples-build.log"; echo "install: the installed examples do not build"; exit 1; }
echo "install: $(ls "$WORK/examples" | grep -c '^example_') installed examples built"

# The installed show finds its data under PREFIX/share/ostrovar, started from
# a folder without one, and says which script it read.
cd "$WORK"
"$PREFIX/bin/ostrovar" --check > "$WORK/check.txt" ||
  { echo "install: the installed show's script does not check"; cat "$WORK/check.txt"; exit 1; }
grep -q "prefix/share/ostrovar/data/sincro.script: 0 errors" "$WORK/check.txt" ||
  { echo "install: --check did not read the installed script:"; cat "$WORK/check.txt"; exit 1; }
SDL_AUDIODRIVER=dummy "$PREFIX/bin/ostrovar" --window --from 0 --frames 2 --capture "$WORK/shot" \
  > "$WORK/show.txt" 2>&1 || { echo "install: the installed show does not run:"; cat "$WORK/show.txt"; exit 1; }
[ "$(ls "$WORK/shot" | wc -l)" -eq 2 ] || { echo "install: the installed show captured no frames"; exit 1; }
echo "install: the show runs from $PREFIX/bin with its data in $PREFIX/share/ostrovar/data"
