#!/usr/bin/env bash
# Copies the game's assets for the browser, made smaller for mobile data: sounds as Ogg Vorbis
# (the game reads <name>.ogg when there is no .wav), avatars at the size a phone shows them, and
# pictures on a palette (pngquant: the same pixels to the eye). The files the splash screen
# shows go to OUT/first, which the page needs before its first frame; the rest to OUT/late,
# fetched while the splash shows. Debian's vorbis-tools, pngquant and python3-pil.
# Usage: pack-assets.sh ASSETS_DIR OUT_DIR FIRST_FILE...   (FIRST_FILE relative to ASSETS_DIR)
set -euo pipefail

in=$1 out=$2
shift 2
kAvatarPixels=128 # drawn at most about 110 pixels wide on a phone
rm -rf "$out"
mkdir -p "$out/first" "$out/late"
cp -r "$in"/. "$out/late"
rm -f "$out/late/README.md"
for wav in "$out"/late/sounds/*.wav; do
  oggenc --quiet --quality 3 --output "${wav%.wav}.ogg" "$wav"
  rm "$wav"
done
/usr/bin/python3 - "$kAvatarPixels" "$out"/late/avatars/*.png <<'PYTHON'
import sys
from PIL import Image
size = int(sys.argv[1])
for path in sys.argv[2:]:
    Image.open(path).resize((size, size), Image.LANCZOS).save(path)
PYTHON
# pngquant leaves a picture alone when it cannot keep the quality asked for (status 98 or 99).
find "$out/late" -name '*.png' -print0 | xargs -0 pngquant --quality 75-98 --speed 1 --strip --skip-if-larger --force --ext .png ||
  [ $? -eq 123 ]
for file in "$@"; do
  mkdir -p "$(dirname "$out/first/$file")"
  mv "$out/late/$file" "$out/first/$file"
done
