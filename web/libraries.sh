# The libraries the browser build links, compiled with emscripten from Debian's source packages.
# Sourced by scripts/build-web, which sets CACHE (outside the checkout). Each library is built
# once into $CACHE/prefix and skipped afterwards; delete its stamp there to rebuild it.

SRC="$CACHE/src"
PREFIX="$CACHE/prefix"
JOBS=$(nproc)

# Debian's archive gives sources only with deb-src enabled; the sources file is rewritten once.
enable_debian_sources() {
  local list=/etc/apt/sources.list.d/debian.sources
  if [ -f "$list" ] && grep -q '^Types: deb$' "$list"; then
    echo "Enabling Debian's source packages in $list"
    $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' "$list"
    $SUDO apt-get update -qq
  fi
}

# Unpacks (patches applied) the newest version of a source package whose files the archive still
# serves: a security update may be listed before its files reach the mirror.
fetch_source() {
  local package=$1 dir
  dir=$(find "$SRC" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -1)
  if [ -n "$dir" ]; then
    echo "$dir"
    return
  fi
  local version
  for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -ruV); do
    if (cd "$SRC" && apt-get source -qq "$package=$version" >&2 2>/dev/null); then
      find "$SRC" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -1
      return
    fi
  done
  echo "build-web: cannot fetch the source package $package from Debian's archive" >&2
  return 1
}

cmake_library() {
  local name=$1 source=$2
  shift 2
  emcmake cmake -S "$source" -B "$CACHE/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$CACHE/build/$name.log" 2>&1 &&
    cmake --build "$CACHE/build/$name" -j "$JOBS" >>"$CACHE/build/$name.log" 2>&1 &&
    cmake --install "$CACHE/build/$name" >>"$CACHE/build/$name.log" 2>&1
}

# Builds one library unless its stamp says it is there; a failure names its log and returns 1.
library() {
  local name=$1 package=$2
  shift 2
  local stamp="$PREFIX/.built-$name"
  [ -f "$stamp" ] && return 0
  local source
  source=$(fetch_source "$package") || return 1
  echo "Building $name for the browser from $(basename "$source")"
  mkdir -p "$CACHE/build"
  if "build_$name" "$source"; then
    touch "$stamp"
  else
    echo "build-web: $name did not build; see $CACHE/build/$name.log" >&2
    return 1
  fi
}

build_zlib() {
  mkdir -p "$CACHE/build/zlib"
  (cd "$CACHE/build/zlib" && cp -r "$1"/. . &&
    CFLAGS=-O2 emconfigure ./configure --static --prefix="$PREFIX" && emmake make -j "$JOBS" install) \
    >"$CACHE/build/zlib.log" 2>&1
}

build_png() {
  cmake_library png "$1" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
}

build_freetype() {
  cmake_library freetype "$1" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
}

build_harfbuzz() {
  cmake_library harfbuzz "$1" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF || return 1
  # The config HarfBuzz's CMake installs names a wrong include folder and a Threads target
  # nobody defines; SDL_ttf's config reads it, so it is replaced by one that tells the truth.
  rm -f "$PREFIX"/lib/cmake/harfbuzz/harfbuzzConfig*.cmake
  cat >"$PREFIX/lib/cmake/harfbuzz/harfbuzzConfig.cmake" <<CONFIG
if(NOT TARGET harfbuzz::harfbuzz)
  add_library(harfbuzz::harfbuzz STATIC IMPORTED)
  set_target_properties(harfbuzz::harfbuzz PROPERTIES IMPORTED_LOCATION "$PREFIX/lib/libharfbuzz.a"
    INTERFACE_INCLUDE_DIRECTORIES "$PREFIX/include/harfbuzz" INTERFACE_LINK_LIBRARIES "$PREFIX/lib/libfreetype.a")
endif()
CONFIG
}

build_sdl2() {
  cmake_library sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_sdl2_ttf() {
  cmake_library sdl2_ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ="$WITH_HARFBUZZ"
}

build_sdl2_image() {
  cmake_library sdl2_image "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
}

build_sdl2_mixer() {
  cmake_library sdl2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON
}

# What fell back is listed in $PREFIX/fallbacks, for the build's summary. Only HarfBuzz can be done
# without: SDL_ttf then shapes text itself, and emoji sequences (flags, skin tones) may split.
build_libraries() {
  mkdir -p "$SRC" "$PREFIX"
  enable_debian_sources
  library zlib zlib
  library png libpng1.6
  library freetype freetype
  WITH_HARFBUZZ=ON
  : >"$PREFIX/fallbacks"
  if ! library harfbuzz harfbuzz; then
    WITH_HARFBUZZ=OFF
    echo "SDL_ttf without HarfBuzz: emoji sequences may split" >"$PREFIX/fallbacks"
  fi
  library sdl2 libsdl2
  # Built without HarfBuzz before it could be built: build it again with.
  [ "$PREFIX/.built-harfbuzz" -nt "$PREFIX/.built-sdl2_ttf" ] && rm -f "$PREFIX/.built-sdl2_ttf"
  library sdl2_ttf libsdl2-ttf
  library sdl2_image libsdl2-image
  library sdl2_mixer libsdl2-mixer
  # Header-only and the same on every target: the driver's JSON, compiled but unused in the page.
  [ -d "$PREFIX/include/nlohmann" ] || cp -r /usr/include/nlohmann "$PREFIX/include/"
}
