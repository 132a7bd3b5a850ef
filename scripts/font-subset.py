#!/usr/bin/python3
"""Cuts the two fonts down to the characters the program can draw, under names of their own.

    scripts/font-subset.py OUT_DIR [--chars FILE]

The characters are printable ASCII (numbers, scores and every message the run time shows) and
every character of every string literal in src/. OUT_DIR gets munyope-gothic.ttf and
munyope-sans.ttf, with --chars the characters themselves as UTF-8. Both fonts' licences ask
that a changed font carries no name of the original (IPA: nor its file name; Bitstream Vera:
neither "Bitstream" nor "Vera"), so each subset gets a family of its own.
"""
import os
import re
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (original, subset file, new family). Debian's fonts-ipafont-gothic and fonts-dejavu-core.
FONTS = [
    ("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", "munyope-gothic.ttf", "Munyope Gothic"),
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "munyope-sans.ttf", "Munyope Sans"),
]
PACKAGES = {"munyope-gothic.ttf": "fonts-ipafont-gothic", "munyope-sans.ttf": "fonts-dejavu-core"}
# Names of the originals that a subset's names must not hold.
ORIGINAL_NAMES = re.compile(r"ipa|Ｐゴシック|Pゴシック|bitstream|vera|dejavu", re.IGNORECASE)

# A C++ string or character literal (with its u8/L/u/U prefix), a comment, or a raw string.
TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/|(?:u8|[LuU])?R"([^(\s]*)\((.*?)\)\1"|(?:u8|[LuU])?"((?:\\.|[^"\\\n])*)"'
    r"|(?:u8|[LuU])?'((?:\\.|[^'\\\n])*)'",
    re.DOTALL,
)
ESCAPE = re.compile(r"\\(x[0-9a-fA-F]+|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|[0-7]{1,3}|.)", re.DOTALL)
SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unescape(body):
    """The text of a literal's body: hex and octal escapes are bytes of its UTF-8, as in C++."""
    out = bytearray()
    pos = 0
    for m in ESCAPE.finditer(body):
        out += body[pos : m.start()].encode("utf-8")
        pos = m.end()
        e = m.group(1)
        if e[0] == "x":
            out.append(int(e[1:], 16) & 0xFF)
        elif e[0] in "uU":
            out += chr(int(e[1:], 16)).encode("utf-8")
        elif e[0].isdigit():
            out.append(int(e, 8) & 0xFF)
        else:
            out += SIMPLE.get(e, e).encode("utf-8")
    out += body[pos:].encode("utf-8")
    return out.decode("utf-8", errors="replace")


def literal_chars(text):
    """Every character of the string and character literals in C++ source TEXT."""
    chars = set()
    for m in TOKEN.finditer(text):
        if m.group(2) is not None:
            chars.update(m.group(2))
        elif m.group(3) is not None:
            chars.update(unescape(m.group(3)))
        elif m.group(4) is not None:
            chars.update(unescape(m.group(4)))
    return chars


def drawable_chars(src):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder, _, files in os.walk(src):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    chars |= literal_chars(f.read())
    # Control characters draw nothing; every other character, spaces of any width included, stays.
    return "".join(sorted(c for c in chars if unicodedata.category(c) not in ("Cc", "Cs")))


def rename(font, family):
    """The family, full and PostScript names become the subset's own; the rest (copyright,
    licence, vendor) is kept as it was."""
    name = font["name"]
    style = name.getDebugName(2) or "Regular"
    postscript = family.replace(" ", "") + "-" + style.replace(" ", "")
    own = {1: family, 2: style, 3: postscript, 4: f"{family} {style}" if style != "Regular" else family,
           6: postscript, 16: family, 17: style}
    records = [r for r in name.names if r.nameID not in own and r.nameID not in (18, 21, 22, 25)]
    name.names = records
    for nid, value in own.items():
        name.setName(value, nid, 3, 1, 0x409)
        name.setName(value, nid, 1, 0, 0)
    if "CFF " in font:
        font["CFF "].cff.fontNames = [postscript]
    for r in name.names:
        if r.nameID in (1, 3, 4, 6, 16, 17) and ORIGINAL_NAMES.search(r.toUnicode()):
            raise SystemExit(f"font-subset: the name {r.toUnicode()!r} still names the original")


def subset(original, out, family, text):
    import logging

    from fontTools import subset as ft
    from fontTools.ttLib import TTFont

    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)  # tables it leaves out
    options = ft.Options()
    # Everything that shapes and hints the glyphs stays as it was, so every frame is drawn
    # the same as with the whole font; the empty box of a missing character too.
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.glyph_names = True
    options.notdef_outline = True
    options.hinting = True
    # The old 'kern' table is left out, as by default: DejaVu's is too long for FreeType, which
    # reads no pair from it, and a cut-down one it would read, moving letters apart.
    font = TTFont(original)
    sub = ft.Subsetter(options)
    sub.populate(text=text)
    sub.subset(font)
    rename(font, family)
    font.save(out)


def main(argv):
    args = argv[1:]
    chars_file = None
    if "--chars" in args:
        i = args.index("--chars")
        if i + 1 >= len(args):
            raise SystemExit("font-subset: --chars needs a file name")
        chars_file = args[i + 1]
        del args[i : i + 2]
    if len(args) != 1:
        raise SystemExit("usage: font-subset.py OUT_DIR [--chars FILE]")
    try:
        import fontTools  # noqa: F401
    except ImportError:
        raise SystemExit("font-subset: fontTools is missing; install the package fonttools")
    out = args[0]
    os.makedirs(out, exist_ok=True)
    text = drawable_chars(os.path.join(ROOT, "src"))
    for original, file, family in FONTS:
        if not os.path.isfile(original):
            raise SystemExit(f"font-subset: {original} is missing; install {PACKAGES[file]}")
        subset(original, os.path.join(out, file), family, text)
    if chars_file:
        with open(chars_file, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv)
