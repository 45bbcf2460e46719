"""The text of each page of a PDF that headless Chromium printed, page by
page: enough to say on which page a heading and a chart's labels landed.
Reads the page tree, each page's content streams and its fonts' ToUnicode
maps (Chromium writes no object streams).
  pdftext.py FILE.pdf     prints each page's text, pages apart by a form feed
"""
import re
import sys
import zlib


def objects(pdf):
    return {int(m.group(1)): m.group(2) for m in re.finditer(rb"(\d+) 0 obj(.*?)endobj", pdf, re.S)}


def stream(obj):
    data = re.search(rb"stream\r?\n(.*?)\r?\nendstream", obj, re.S).group(1)
    return zlib.decompress(data) if b"FlateDecode" in obj else data


def to_unicode(cmap):
    """Glyph id -> text, from a ToUnicode CMap's bfchar and bfrange lists."""
    table = {}
    for block in re.findall(rb"beginbfchar(.*?)endbfchar", cmap, re.S):
        for glyph, text in re.findall(rb"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>", block):
            table[int(glyph, 16)] = bytes.fromhex(text.decode()).decode("utf-16-be")
    for block in re.findall(rb"beginbfrange(.*?)endbfrange", cmap, re.S):
        for first, last, start in re.findall(rb"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>", block):
            for i, glyph in enumerate(range(int(first, 16), int(last, 16) + 1)):
                table[glyph] = chr(int(start, 16) + i)
    return table


def page_fonts(objs, page):
    ref = re.search(rb"/Resources\s*(\d+) 0 R", page)
    resources = objs[int(ref.group(1))] if ref else page
    fonts = {}
    listed = re.search(rb"/Font\s*<<(.*?)>>", resources, re.S)
    for name, font in re.findall(rb"/(\w+)\s+(\d+) 0 R", listed.group(1) if listed else b""):
        cmap = re.search(rb"/ToUnicode\s+(\d+) 0 R", objs[int(font)])
        fonts[name] = to_unicode(stream(objs[int(cmap.group(1))])) if cmap else {}
    return fonts


def page_text(objs, page):
    fonts = page_fonts(objs, page)
    contents = re.search(rb"/Contents\s*(\[.*?\]|\d+ 0 R)", page, re.S).group(1)
    content = b"".join(stream(objs[int(r)]) for r in re.findall(rb"(\d+) 0 R", contents))
    text, font = [], {}
    # "/F1 12 Tf" chooses a font, "<hex>" shows glyphs (4 hex digits each), ET ends a text block.
    for token in re.finditer(rb"/(\w+)\s+[\d.]+\s+Tf|<([0-9A-Fa-f]*)>|(ET)", content):
        if token.group(1):
            font = fonts.get(token.group(1), {})
        elif token.group(3):
            text.append("\n")
        else:
            glyphs = token.group(2).decode()
            text.append("".join(font.get(int(glyphs[i:i + 4], 16), "?") for i in range(0, len(glyphs), 4)))
    return "".join(text)


def main():
    objs = objects(open(sys.argv[1], "rb").read())
    tree = next(o for o in objs.values() if re.search(rb"/Type\s*/Pages", o))
    kids = re.search(rb"/Kids\s*\[(.*?)\]", tree, re.S).group(1)
    pages = [objs[int(n)] for n in re.findall(rb"(\d+) 0 R", kids)]
    sys.stdout.write("\f".join(page_text(objs, page) for page in pages))


main()
