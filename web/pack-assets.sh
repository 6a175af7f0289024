#!/usr/bin/env bash
# Copies the game's assets for the browser, made smaller for mobile data: sounds as Ogg Vorbis
# (the game reads <name>.ogg when there is no .wav), avatars at the size a phone shows them, and
# pictures on a palette (pngquant: the same pixels to the eye). The files the splash screen
# shows go to OUT/first, which the page needs before its first frame; what the start screen shows
# to OUT/start, fetched while the splash shows; the REST (sounds, what the chats show) to OUT/rest,
# fetched after; what a page never opens is left out. Debian's vorbis-tools, pngquant and python3-pil.
# Usage: pack-assets.sh ASSETS_DIR OUT_DIR FIRST_FILE... -- REST... [-- LEFT_OUT...]   (relative to ASSETS_DIR)
set -euo pipefail

in=$1 out=$2
shift 2
kAvatarPixels=128 # drawn at most about 110 pixels wide on a phone
rm -rf "$out"
mkdir -p "$out/first" "$out/all" "$out/rest"
cp -r "$in"/. "$out/all"
rm -f "$out/all/README.md"
for wav in "$out"/all/sounds/*.wav; do
  oggenc --quiet --quality 3 --output "${wav%.wav}.ogg" "$wav"
  rm "$wav"
done
/usr/bin/python3 - "$kAvatarPixels" "$out"/all/avatars/*.png <<'PYTHON'
import sys
from PIL import Image
size = int(sys.argv[1])
for path in sys.argv[2:]:
    Image.open(path).resize((size, size), Image.LANCZOS).save(path)
PYTHON
# pngquant leaves a picture alone when it cannot keep the quality asked for (status 98 or 99).
find "$out/all" -name '*.png' -print0 | xargs -0 pngquant --quality 75-98 --speed 1 --strip --skip-if-larger --force --ext .png ||
  [ $? -eq 123 ]
to=first
for file in "$@"; do
  if [ "$file" = "--" ]; then
    [ "$to" = first ] && to=rest || to=none
    continue
  fi
  if [ "$to" = none ]; then
    rm -r "${out:?}/all/$file"
    continue
  fi
  mkdir -p "$(dirname "$out/$to/$file")"
  mv "$out/all/$file" "$out/$to/$file"
done
mv "$out/all" "$out/start"
