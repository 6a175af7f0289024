#!/usr/bin/python3
"""Writes the page as it is served: every file the game loads gets a hash of its content in its
name (so a cached copy is never stale and an update never mixes versions), index.html carries
accessible.js, page.js, the game's script and the splash's files and names the rest with their
sizes for the loading bars, sw.js lists this version's files for offline play, the manifest and
the icons are made, and each file that compresses is written beside itself as .br and .gz.
index.html.headers holds the headers to send with the page: its Content-Security-Policy, which
allows only the page's own scripts, by their hashes.

Usage: publish.py LINKED_DIR WEB_DIR ICON_PNG SCREENSHOT_PNG OUT_DIR [PACKAGE=SOURCE@GAME_PATH...]

LINKED_DIR holds what emscripten wrote (two-replies.js, .wasm, .data); WEB_DIR is web/ with
index.html, page.js, accessible.js and sw.js; SCREENSHOT_PNG is the game on a phone, upright, for
the install dialog. Each SOURCE (a file or a folder) goes into PACKAGE.data at its GAME_PATH in the
game's file system, for the page to fetch after the first frame: PACKAGE "start" holds what the
start screen and the first chat draw, "rest" the sounds and the rest, and "language-CODE" what a
language brings (its texts, a font of its own), fetched only when the game chooses it and kept for
offline play only then. Needs Debian's brotli and python3-pil.
"""
import base64
import gzip
import hashlib
import io
import json
import os
import shutil
import subprocess
import sys

from PIL import Image

from page_texts import page_texts

NAME = "Two Replies"
DESCRIPTION = "A texting game: read his messages and pick one of two replies to win him over."
SPLASH = "#6c4ce8"  # the splash screen's violet: the page, the manifest and the bar
ICON_SIZES = [192, 512]
APPLE_ICON = 180  # what iOS asks for; it fills transparency with black, so the icon lies on violet
MASKABLE_SHARE = 0.7  # of a maskable icon's side: inside the circle every launcher's mask keeps
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json")
PACKAGES = ("start", "rest")
LANGUAGE = "language-"  # and a language's code: a package of its own
# The page's text carries the game's script and the splash's files in pieces, each followed by
# this script, so its bar counts them as they arrive. Always the same text: one hash allows all.
PIECE = 16384
ARRIVED = "<script>twoRepliesPieceIn()</script>"


def hashed(name, content):
    stem, ext = os.path.splitext(name)
    return "%s.%s%s" % (stem, hashlib.sha256(content).hexdigest()[:10], ext)


def script_hash(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def minified(code, *globals_kept):
    """CODE as Debian's terser shrinks it. With GLOBALS_KEPT (the names other scripts use) its own
    top-level names are shortened too; without, it is a script whose globals others may read."""
    command = ["terser", "--compress", "passes=2", "--mangle"]
    if globals_kept:
        command = ["terser", "--compress", "passes=2,toplevel", "--mangle", "toplevel,reserved=[%s]" % ",".join(globals_kept)]
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")  # where Debian's terser finds its modules
    return subprocess.run(command, input=code, capture_output=True, text=True, check=True, env=env).stdout


def on_palette(image):
    out = io.BytesIO()
    image.save(out, "PNG")
    # On a palette, as the game's pictures are (web/pack-assets.sh).
    quantized = subprocess.run(["pngquant", "--quality", "75-98", "--speed", "1", "--strip", "-"],
                               input=out.getvalue(), capture_output=True)
    return quantized.stdout if quantized.returncode == 0 else out.getvalue()


def icon(source, size, share=1.0, background=None):
    side = round(size * share)
    picture = Image.open(source).convert("RGBA").resize((side, side), Image.LANCZOS)
    image = Image.new("RGBA", (size, size), background or (0, 0, 0, 0))
    image.alpha_composite(picture, ((size - side) // 2, (size - side) // 2))
    return on_palette(image)


def package(sources):
    """The files, end to end, and where each lies: [game path, start, end]."""
    content = bytearray()
    index = []
    for entry in sources:
        source, _, target = entry.partition("@")
        found = [(source, target)]
        if os.path.isdir(source):
            found = []
            for folder, _, names in sorted(os.walk(source)):
                for name in sorted(names):
                    path = os.path.join(folder, name)
                    found.append((path, target + "/" + os.path.relpath(path, source)))
        for path, game_path in found:
            with open(path, "rb") as f:
                start = len(content)
                content += f.read()
            index.append([game_path, start, len(content)])
    return bytes(content), index


def brotli(content):
    return subprocess.run(["brotli", "--best", "--stdout", "-"], input=content, capture_output=True, check=True).stdout


def compress(path):
    with open(path, "rb") as f:
        raw = f.read()
    subprocess.run(["brotli", "--force", "--best", "--output=" + path + ".br", path], check=True)
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(raw, compresslevel=9, mtime=0))
    for suffix in (".br", ".gz"):
        if os.path.getsize(path + suffix) >= len(raw):
            os.remove(path + suffix)


def in_pieces(kind, text):
    """The text as plain-text scripts of PIECE characters, each followed by ARRIVED."""
    pieces = [text[i:i + PIECE] for i in range(0, len(text), PIECE)] or [""]
    html = "".join('<script type="text/plain" class="%s">%s</script>%s' % (kind, piece, ARRIVED) for piece in pieces)
    return html, [len(piece.encode()) for piece in pieces]


def policy(scripts):
    """What the page may load and run: its own files, and of inline scripts only these."""
    return "; ".join([
        "default-src 'self'",
        "script-src 'self' 'wasm-unsafe-eval' " + " ".join(sorted({script_hash(s) for s in scripts})),
        "style-src 'self' 'unsafe-inline'",
        "img-src 'self' data:",
        "object-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
        "frame-ancestors 'none'",
    ])


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    linked, web, icon_source, screenshot, out = sys.argv[1:6]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    written = {}  # name as served -> content

    def versioned(name, content):
        served = hashed(name, content)
        written[served] = content
        return served

    files = {}
    with open(os.path.join(linked, "two-replies.wasm"), "rb") as f:
        wasm = f.read()
    files["wasm"] = {"url": versioned("two-replies.wasm", wasm), "bytes": len(wasm), "sent": len(brotli(wasm))}
    with open(os.path.join(linked, "two-replies.js"), encoding="utf-8") as f:
        # What the page and its tests use of the game's script keeps its name.
        game = minified(f.read(), "Module", "FS", "GL")
    with open(os.path.join(linked, "two-replies.data"), "rb") as f:
        splash = base64.b64encode(f.read()).decode()
    sources = {name: [] for name in PACKAGES}
    for argument in sys.argv[6:]:
        name, _, source = argument.partition("=")
        if name.startswith(LANGUAGE):
            sources.setdefault(name, [])
        if name not in sources:
            sys.exit("publish.py: %s names no package (%s, %sCODE)" % (argument, ", ".join(PACKAGES), LANGUAGE))
        sources[name].append(source)
    for name in sources:
        content, index = package(sources[name])
        files[name] = {"url": versioned(name + ".data", content), "bytes": len(content), "files": index}
        if name.startswith(LANGUAGE):
            files[name]["font"] = any(game_path.startswith("/assets/fonts/") for game_path, _, _ in index)
    languages = sorted(files[name]["url"] for name in sources if name.startswith(LANGUAGE))
    icons = {size: versioned("icon-%d.png" % size, icon(icon_source, size)) for size in ICON_SIZES}
    maskable = versioned("icon-maskable-512.png", icon(icon_source, 512, MASKABLE_SHARE, SPLASH))
    apple = versioned("icon-%d.png" % APPLE_ICON, icon(icon_source, APPLE_ICON, 1.0, SPLASH))
    with Image.open(screenshot) as shown:
        shot_size = "%dx%d" % shown.size
        shot = versioned("screenshot.png", on_palette(shown.convert("RGB")))

    manifest = {
        "id": "./",
        "name": NAME,
        "short_name": NAME,
        "description": DESCRIPTION,
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": SPLASH,
        "background_color": SPLASH,
        "icons": [{"src": icons[s], "sizes": "%dx%d" % (s, s), "type": "image/png", "purpose": "any"} for s in ICON_SIZES]
        + [{"src": maskable, "sizes": "512x512", "type": "image/png", "purpose": "maskable"}],
        "screenshots": [{"src": shot, "sizes": shot_size, "type": "image/png", "form_factor": "narrow",
                         "label": "A level's chat: his message and two replies to choose from"}],
    }
    written["manifest.webmanifest"] = json.dumps(manifest, indent=1).encode()

    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        html = f.read()
    # One request fewer before the downloads start: on mobile data each costs a round trip.
    inlined = []
    scripts = [ARRIVED[len("<script>"):-len("</script>")], game]
    for script in ("accessible.js", "page.js"):
        with open(os.path.join(web, script), encoding="utf-8") as f:
            text = "\n%s" % minified(f.read())
        assert "</script" not in text
        scripts.append(text)
        inlined.append(('<script src="%s"></script>' % script, "<script>%s</script>" % text))
    # The game's own script and the splash's files too: they arrive while the wasm, asked for
    # once the page's script runs, waits out its round trip. As text, run once the wasm is in.
    assert "</script" not in game and "<!--" not in game
    game_html, files["game"] = in_pieces("game", game)
    splash_html, files["splash"] = in_pieces("splash", splash)
    files["page"] = {"sent": len(brotli((game + splash).encode()))}
    inlined.append(('<script type="text/plain" id="game"></script>', game_html))
    inlined.append(('<script type="text/plain" id="splash"></script>', splash_html))
    for plain, served in inlined + [('"icon-192.png"', '"%s"' % icons[192]), ('"icon-180.png"', '"%s"' % apple)]:
        assert plain in html, plain + " is not in index.html"
        html = html.replace(plain, served)
    html = html.replace('<script type="application/json" id="files">{}</script>',
                        '<script type="application/json" id="files">%s</script>' % json.dumps(files))
    texts = page_texts(os.path.join(web, "..", "content", "translations"))
    assert '<script type="application/json" id="texts">{}</script>' in html
    html = html.replace('<script type="application/json" id="texts">{}</script>',
                        '<script type="application/json" id="texts">%s</script>' % json.dumps(texts, ensure_ascii=False))
    written["index.html"] = html.encode()
    page_copy = versioned("index.html", written["index.html"])  # this version's page, for sw.js

    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    # The screenshot is for the install dialog only; the page never shows it. A language's files are
    # kept when the page fetches them: an install never downloads every language.
    cached = sorted(n for n in written if n not in ("index.html", page_copy, shot) and n not in languages)
    version = hashlib.sha256("".join(cached + [page_copy]).encode()).hexdigest()[:10]
    worker = (worker.replace("__VERSION__", version).replace("__PAGE__", json.dumps(page_copy))
              .replace("__FILES__", json.dumps(cached)).replace("__LANGUAGES__", json.dumps(languages)))
    written["sw.js"] = worker.encode()
    for page in ("index.html", page_copy):
        written[page + ".headers"] = ("Content-Security-Policy: %s\n" % policy(scripts)).encode()

    for name, content in written.items():
        path = os.path.join(out, name)
        with open(path, "wb") as f:
            f.write(content)
        if name.endswith(COMPRESSED):
            compress(path)

    print("%-40s %10s %10s %10s" % ("file", "bytes", "gzip", "brotli"))
    totals = [0, 0, 0]
    for name in sorted(written):
        path = os.path.join(out, name)
        sizes = [os.path.getsize(p) if os.path.exists(p) else os.path.getsize(path) for p in (path, path + ".gz", path + ".br")]
        totals = [t + s for t, s in zip(totals, sizes)]
        print("%-40s %10d %10d %10d" % (name, *sizes))
    print("%-40s %10d %10d %10d" % ("all", *totals))


if __name__ == "__main__":
    main()
