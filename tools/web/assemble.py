#!/usr/bin/env python3
"""Lays out the web edition from the emscripten build: build/web/site/ (for any static web
server: the page, its script, the module, the manifest with the icons and a service worker
that keeps every file for offline use), build/web/vumo.html (one file with everything
inside, for file://) and build/web/vumo-<version>-web.zip of site/.

usage: assemble.py SOURCE_DIR EMSCRIPTEN_BUILD_DIR OUT_DIR
"""
import base64
import hashlib
import json
import pathlib
import re
import shutil
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

ICON_SIZES = (48, 64, 128, 256, 512)


def translations(ts_file):
    """The desktop's English texts, keyed by their Japanese ids."""
    english = {}
    for message in ElementTree.parse(ts_file).getroot().iter("message"):
        translation = message.find("translation")
        if translation is None or translation.get("type") in ("unfinished", "obsolete"):
            continue
        if translation.text:
            english[message.get("id")] = translation.text
    return english


def version(build):
    cache = (build / "CMakeCache.txt").read_text(encoding="utf-8")
    return re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.+)$", cache, re.M).group(1)


def texts_script(english, picture, help_pages):
    return ("// The desktop's translations (app/qt/translations/vumo_en.ts), its help pages and "
            "the program's picture.\nwindow.VUMO_TRANSLATIONS = "
            + json.dumps(english, ensure_ascii=False, sort_keys=True, indent=0)
            + ";\nwindow.VUMO_HELP = " + json.dumps(help_pages, ensure_ascii=False)
            + ";\nwindow.VUMO_PICTURE = " + json.dumps(picture) + ";\n")


def manifest(release):
    return json.dumps({
        "name": "Vumo",
        "short_name": "Vumo",
        "description": "X-ray photons through soft tissue: a tube spectrum against its effective energy",
        "lang": "ja",
        "start_url": "./index.html",
        "scope": "./",
        "display": "standalone",
        "orientation": "landscape",
        "background_color": "#202020",
        "theme_color": "#404040",
        "version": release,
        "icons": [{"src": f"icons/vumo-{size}.png", "sizes": f"{size}x{size}", "type": "image/png"}
                  for size in ICON_SIZES]
                 + [{"src": "icons/vumo.svg", "sizes": "any", "type": "image/svg+xml"}],
    }, indent=2) + "\n"


def inline_script(code):
    # Inside <script> only "</script" would end it early.
    return "<script>\n" + code.replace("</script", "<\\/script") + "\n</script>"


def single_file(page, css, texts, module, program, icon):
    html = page
    html = re.sub(r'<link rel="manifest"[^>]*>\n', "", html)
    html = re.sub(r'<link rel="apple-touch-icon"[^>]*>\n', "", html)
    html = html.replace('href="icons/vumo.svg"', f'href="{icon}"')
    replacements = {
        '<link rel="stylesheet" href="vumo.css">': "<style>\n" + css + "</style>",
        '<script src="vumo-texts.js"></script>': inline_script(texts),
        '<script src="vumo-module.js"></script>': inline_script(module),
        '<script src="vumo.js"></script>': inline_script(program),
    }
    for tag, inline in replacements.items():
        assert tag in html, tag
        html = html.replace(tag, inline)
    return html


def main():
    source, build, out = (pathlib.Path(arg).resolve() for arg in sys.argv[1:4])
    page_dir = source / "app/web/page"
    module_dir = build / "app/web"
    release = version(build)
    english = translations(source / "app/qt/translations/vumo_en.ts")
    svg = (source / "packaging/icons/vumo.svg").read_bytes()
    help_pages = {lang: (source / f"app/qt/help/help_{lang}.html").read_text(encoding="utf-8")
                  for lang in ("ja", "en")}
    # The lessons' worksheets: files of the site, and in the page's texts for the one-file
    # page, which prints them from there.
    worksheets = sorted((source / "app/qt/help/worksheets").glob("*.html"))
    help_pages["worksheets"] = {path.name: path.read_text(encoding="utf-8") for path in worksheets}

    site = out / "site"
    if site.exists():
        shutil.rmtree(site)
    (site / "icons").mkdir(parents=True)
    for name in ("index.html", "vumo.css", "vumo.js"):
        shutil.copyfile(page_dir / name, site / name)
    for name in ("vumo-module.js", "vumo-module.wasm"):
        shutil.copyfile(module_dir / name, site / name)
    (site / "vumo-texts.js").write_text(texts_script(english, "icons/vumo.svg", help_pages), encoding="utf-8")
    shutil.copyfile(source / "packaging/icons/vumo.svg", site / "icons/vumo.svg")
    (site / "worksheets").mkdir()
    for path in worksheets:
        shutil.copyfile(path, site / "worksheets" / path.name)
    for size in ICON_SIZES:
        shutil.copyfile(source / f"packaging/icons/vumo-{size}.png", site / f"icons/vumo-{size}.png")
    (site / "manifest.webmanifest").write_text(manifest(release), encoding="utf-8")

    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (page_dir / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@CACHE@", f"vumo-{release}-{digest.hexdigest()[:12]}")
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    (site / "sw.js").write_text(worker, encoding="utf-8")

    icon = "data:image/svg+xml;base64," + base64.b64encode(svg).decode()
    html = single_file((page_dir / "index.html").read_text(encoding="utf-8"),
                       (page_dir / "vumo.css").read_text(encoding="utf-8"),
                       texts_script(english, icon, help_pages),
                       (module_dir / "vumo-single.js").read_text(encoding="utf-8"),
                       (page_dir / "vumo.js").read_text(encoding="utf-8"), icon)
    (out / "vumo.html").write_text(html, encoding="utf-8")

    archive = out / f"vumo-{release}-web.zip"
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as zipped:
        for path in sorted(p for p in site.rglob("*") if p.is_file()):
            entry = zipfile.ZipInfo(f"vumo-{release}-web/{path.relative_to(site).as_posix()}",
                                    date_time=(2026, 1, 1, 0, 0, 0))
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            zipped.writestr(entry, path.read_bytes())
    print(f"{site}/\n{out / 'vumo.html'}\n{archive}")


if __name__ == "__main__":
    main()
