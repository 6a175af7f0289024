#!/usr/bin/python3
"""The web page's own words in every shipped language: each tr("web page", ...) call of page.js and each
text index.html shows before page.js runs has a translation in every .po (web/page_texts.py, as
publish.py writes them into the page), keeping its %s, with French's non-breaking space before ? ! : ;.

Usage: page_texts_test.py SOURCE_ROOT"""
import os
import re
import sys

root = sys.argv[1]
sys.path.insert(0, os.path.join(root, "web"))
from page_texts import page_texts  # noqa: E402

with open(os.path.join(root, "web", "page.js"), encoding="utf-8") as f:
    called = set(re.findall(r'tr\("web page", "((?:[^"\\]|\\.)*)"\)', f.read()))
with open(os.path.join(root, "web", "index.html"), encoding="utf-8") as f:
    html = f.read()
texts = page_texts(os.path.join(root, "content", "translations"))

faults = []
if len(called) < 10:
    faults.append("page.js: only %d tr(\"web page\", ...) calls found" % len(called))
for english in ("Loading…", "Try again", "Turn your phone upright to play"):
    if english in html and english not in called:
        faults.append("index.html shows %r, which page.js does not translate" % english)
with open(os.path.join(root, "content", "translations", "LINGUAS"), encoding="utf-8") as f:
    shipped = sorted(line.strip().replace("_", "-") for line in f if line.strip() and not line.startswith("#"))
if sorted(texts) != shipped:
    faults.append("languages: %s" % sorted(texts))
for language, table in sorted(texts.items()):
    for english in sorted(called):
        text = table.get(english)
        if not text:
            faults.append("%s: no translation of %r" % (language, english))
            continue
        if text.count("%s") != english.count("%s"):
            faults.append("%s: %r keeps no %%s" % (language, text))
        if language == "fr" and re.search(r"(^|[^\u00a0])[?!:;]", text.replace("%s", "")):
            faults.append("fr: %r wants a non-breaking space before ? ! : ;" % text)
for fault in faults:
    print(fault)
print("%d page texts, %d languages, %d faults" % (len(called), len(texts), len(faults)))
sys.exit(1 if faults else 0)
