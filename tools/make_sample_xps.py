#!/usr/bin/env python3
"""Writes sample XPS packages for tests, benchmarks and examples/sample.xps.

Python 3 standard library only. Every page has:
  - a background rectangle in a colour of its own (page_colour(n)), so a render tells
    the pages apart;
  - four corner marks in fixed colours (CORNER_COLOURS), so the geometry of a page can
    be checked by locating colour boxes in a render;
  - a title and optional lines of text in an embedded TrueType font (DejaVu Sans),
    optionally obfuscated as the XPS format allows;
  - an optional image (a PNG written here with zlib);
  - corner-mark brushes taken from a resource dictionary in a part of its own,
    referenced by Source from every page;
  - optionally tiled image brushes over a 1-bit indexed, an RGBA and an RGB PNG;
  - optionally a dictionary that names its images and the font relative to its own part
    and draws a line of text (a VisualBrush over Glyphs) on every page.
Print tickets may be attached to the job, to each document and to pages, from files or
built from feature=option pairs.

The output is deterministic: fixed timestamps and a fixed entry order in the ZIP. The
package is streamed to disk page by page, so jobs of many thousand pages need little
memory.

Use as a program (see --help) or import it:  write_package(path, Options(pages=3)).
examples/sample.xps is made by:  tools/make_sample_xps.py examples/sample.xps --pages 4 --lines 20
A benchmark job of N pages:      tools/make_sample_xps.py job.xps --pages N --lines 50 --image-every 10
"""

import argparse
import dataclasses
import itertools
import os
import struct
import sys
import zipfile
import zlib

XPS_NS = "http://schemas.microsoft.com/xps/2005/06"
KEY_NS = "http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key"
PSF_NS = "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework"
PSK_NS = "http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords"
ZODM_NS = "urn:xps-print-filters:printschema:device-settings"
ZO_NS = "urn:xps-print-filters:printschema:product"

REL_FIXED_REPRESENTATION = "http://schemas.microsoft.com/xps/2005/06/fixedrepresentation"
REL_REQUIRED_RESOURCE = "http://schemas.microsoft.com/xps/2005/06/required-resource"
REL_PRINT_TICKET = "http://schemas.microsoft.com/xps/2005/06/printticket"
REL_RESTRICTED_FONT = "http://schemas.microsoft.com/xps/2005/06/restricted-font"
REL_CORE_PROPERTIES = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"
REL_THUMBNAIL = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail"
REL_DOCUMENT_STRUCTURE = "http://schemas.microsoft.com/xps/2005/06/documentstructure"
REL_STORY_FRAGMENTS = "http://schemas.microsoft.com/xps/2005/06/storyfragments"
_SIGNATURE_RELS = "http://schemas.openxmlformats.org/package/2006/relationships/digital-signature/"
REL_SIGNATURE_ORIGIN = _SIGNATURE_RELS + "origin"
REL_SIGNATURE = _SIGNATURE_RELS + "signature"
REL_SIGNATURE_CERTIFICATE = _SIGNATURE_RELS + "certificate"
STRUCTURE_NS = "http://schemas.microsoft.com/xps/2005/06/documentstructure"
CORE_PROPERTIES_TYPE = "application/vnd.openxmlformats-package.core-properties+xml"

CONTENT_TYPES = {
    "rels": "application/vnd.openxmlformats-package.relationships+xml",
    "fdseq": "application/vnd.ms-package.xps-fixeddocumentsequence+xml",
    "fdoc": "application/vnd.ms-package.xps-fixeddocument+xml",
    "fpage": "application/vnd.ms-package.xps-fixedpage+xml",
    "dict": "application/vnd.ms-package.xps-resourcedictionary+xml",
    "xml": "application/vnd.ms-printing.printticket+xml",
    "ttf": "application/vnd.ms-opentype",
    "odttf": "application/vnd.ms-package.obfuscated-opentype",
    "png": "image/png",
    "struct": "application/vnd.ms-package.xps-documentstructure+xml",
    "frag": "application/vnd.ms-package.xps-storyfragments+xml",
    "psdsor": "application/vnd.openxmlformats-package.digital-signature-origin",
    "psdsxs": "application/vnd.openxmlformats-package.digital-signature-xmlsignature+xml",
    "cer": "application/vnd.openxmlformats-package.digital-signature-certificate",
}

DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
# A fixed name keeps obfuscated packages deterministic; the GUID is the obfuscation key.
OBFUSCATED_FONT_GUID = "4F1A7C2E-9B3D-4E5F-8A6B-0C1D2E3F4A5B"

# ZIP entries carry this time so that two runs give the same bytes.
FIXED_ZIP_TIME = (1980, 1, 1, 0, 0, 0)

# Geometry in XPS units (1/96 inch). Letter paper by default.
DEFAULT_PAGE_SIZE = (816.0, 1056.0)
CORNER_MARK_SIZE = 48
TITLE_FONT_SIZE = 40
TEXT_FONT_SIZE = 12
TEXT_LINE_PITCH = 16
MARGIN = 72

# Corner marks, clockwise from the top left, as (red, green, blue). No background colour
# uses a component of 0 or 255, so a mark can never be confused with a background.
CORNER_COLOURS = {
    "top_left": (255, 0, 0),
    "top_right": (0, 255, 0),
    "bottom_right": (0, 0, 255),
    "bottom_left": (255, 0, 255),
}
_CORNER_KEYS = {
    "top_left": "MarkTopLeft",
    "top_right": "MarkTopRight",
    "bottom_right": "MarkBottomRight",
    "bottom_left": "MarkBottomLeft",
}

# Background colours: every mix of three component levels except the greys, so that
# neighbouring pages differ by at least 64 in one component.
_LEVELS = (0x60, 0xA0, 0xE0)
BACKGROUND_COLOURS = [c for c in itertools.product(_LEVELS, repeat=3) if len(set(c)) > 1]

# The picture of the page image, 96x96 pixels at 96 dpi, and its place on the page.
IMAGE_PIXELS = 96
IMAGE_BOX = (MARGIN, 120, 192, 192)  # x, y, width, height on the page
# Tiled brushes: (image kind, TileMode, where the brush lives), laid out in a row.
TILE_BRUSHES = (
    ("bw", "Tile", "page"),
    ("rgba", "Tile", "page"),
    ("rgb", "Tile", "page"),
    ("bw", "Tile", "dictionary"),
    ("rgba", "FlipXY", "page"),
)
TILE_PIXELS = 16
TILE_VIEWPORT = (0, 0, 64, 32)
TILE_BOX_TOP = 340
TILE_BOX_SIZE = (112, 96)
# The line of text drawn by the dictionary (dictionary_relative), beside the image.
DICTIONARY_TEXT = "Text from the dictionary"
DICTIONARY_TEXT_BOX = (312, 150, 400, 48)  # x, y, width, height on the page


def page_colour(page_number):
    """Background colour (red, green, blue) of the page numbered from 1 in the job."""
    return BACKGROUND_COLOURS[(page_number - 1) % len(BACKGROUND_COLOURS)]


def hex_colour(rgb):
    return "#FF%02X%02X%02X" % rgb


@dataclasses.dataclass
class Options:
    pages: int = 3
    documents: int = 1
    page_size: tuple = DEFAULT_PAGE_SIZE
    lines: int = 0  # lines of body text per page
    image_every: int = 1  # an image on pages 1, 1+k, 1+2k ...; 0 for none
    dictionary: bool = True  # corner marks from a shared resource dictionary part
    tiles: bool = False
    obfuscate_font: bool = False
    relative: bool = False  # relative targets in relationships and markup
    # The folder of each document's pages, below the document's own folder; "" puts them
    # in the document's folder itself, above the folder a consumer gives new pages.
    page_folder: str = "Pages"
    # The dictionary names its parts relative to itself and draws a line of text.
    dictionary_relative: bool = False
    font_path: str = DEFAULT_FONT
    # Print tickets: bytes of a whole ticket, or None. A page ticket goes on every page
    # listed in page_ticket_pages (all pages when the list is empty), a document ticket on
    # every document listed in document_ticket_documents (likewise).
    job_ticket: bytes = None
    document_ticket: bytes = None
    page_ticket: bytes = None
    page_ticket_pages: tuple = ()
    document_ticket_documents: tuple = ()
    # Parts beside the pages that a pass-through must keep, and a signature it must drop.
    core_properties: bool = False
    thumbnails: bool = False  # of the package and of every page
    document_structure: bool = False  # DocumentStructure, StoryFragments and LinkTargets
    restricted_font: bool = False  # the font (obfuscated) is required as a restricted font
    # Each FixedDocument marks the font (obfuscated) restricted, its pages requiring it as a
    # plain resource, as conformance samples do.
    restricted_font_on_documents: bool = False
    signature: bool = False


# ---------------------------------------------------------------------------------------
# PNG


def _png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_bytes(width, height, colour_type, bit_depth, rows, palette=None):
    """A PNG from rows of raw pixel bytes (filter type 0 is added here)."""
    raw = b"".join(b"\x00" + row for row in rows)
    out = [b"\x89PNG\r\n\x1a\n",
           _png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))]
    if palette:
        out.append(_png_chunk(b"PLTE", b"".join(bytes(c) for c in palette)))
    out.append(_png_chunk(b"IDAT", zlib.compress(raw, 9)))
    out.append(_png_chunk(b"IEND", b""))
    return b"".join(out)


def page_image_png():
    """RGB picture: four coloured quadrants with a diagonal stripe."""
    n = IMAGE_PIXELS
    quads = ((0, 160, 200), (240, 200, 0), (40, 120, 40), (200, 60, 120))
    rows = []
    for y in range(n):
        row = bytearray()
        for x in range(n):
            if abs(x - y) < 6:
                row += b"\x20\x20\x20"
            else:
                row += bytes(quads[(y >= n // 2) * 2 + (x >= n // 2)])
        rows.append(bytes(row))
    return png_bytes(n, n, 2, 8, rows)


def tile_png(kind):
    """Tile pictures: 'bw' 1-bit indexed, 'rgba' 8-bit RGBA, 'rgb' 8-bit RGB."""
    n = TILE_PIXELS
    rows = []
    for y in range(n):
        on = [((x // 4) + (y // 4)) % 2 == 0 for x in range(n)]
        if kind == "bw":
            bits = 0
            row = bytearray()
            for x in range(n):
                bits = (bits << 1) | (1 if on[x] else 0)
                if x % 8 == 7:
                    row.append(bits)
                    bits = 0
            rows.append(bytes(row))
        elif kind == "rgba":
            rows.append(b"".join(b"\xc0\x20\x20\xff" if v else b"\x20\x20\xc0\x80" for v in on))
        else:
            rows.append(b"".join(b"\x20\x90\x20" if v else b"\xf0\xf0\x20" for v in on))
    if kind == "bw":
        return png_bytes(n, n, 3, 1, rows, palette=[(255, 255, 255), (20, 20, 90)])
    if kind == "rgba":
        return png_bytes(n, n, 6, 8, rows)
    return png_bytes(n, n, 2, 8, rows)


# ---------------------------------------------------------------------------------------
# Fonts


def obfuscate_font(data, guid):
    """XOR the first 32 bytes with the GUID of the part name, as the XPS format defines."""
    hexdigits = guid.replace("-", "").replace("{", "").replace("}", "")
    key = bytes.fromhex(hexdigits)
    head = bytearray(data[:32])
    for i in range(32):
        head[i] ^= key[15 - (i % 16)]
    return bytes(head) + data[32:]


# ---------------------------------------------------------------------------------------
# Markup


def xml_escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def fmt(value):
    """A number as markup text: integral values without a decimal point."""
    if float(value).is_integer():
        return str(int(value))
    return ("%.3f" % value).rstrip("0").rstrip(".")


def rect_data(x, y, w, h):
    return "M %s,%s L %s,%s %s,%s %s,%s Z" % (
        fmt(x), fmt(y), fmt(x + w), fmt(y), fmt(x + w), fmt(y + h), fmt(x), fmt(y + h))


def relative_uri(source_part, target_part):
    """URI of target_part relative to the part source_part (both absolute part names)."""
    src = source_part.split("/")[1:-1]
    dst = target_part.split("/")[1:]
    common = 0
    while common < len(src) and common < len(dst) - 1 and src[common] == dst[common]:
        common += 1
    return "/".join([".."] * (len(src) - common) + dst[common:])


def relationships(source_part, rels, relative):
    """Text of a .rels part: rels is a list of (type, absolute target)."""
    out = ['<?xml version="1.0" encoding="utf-8"?>\n'
           '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">']
    for i, (kind, target) in enumerate(rels):
        if relative and source_part != "/":
            target = relative_uri(source_part, target)
        out.append('<Relationship Id="R%d" Type="%s" Target="%s"/>' % (i + 1, kind, xml_escape(target)))
    out.append("</Relationships>")
    return "\n".join(out) + "\n"


def rels_part_name(part):
    folder, name = part.rsplit("/", 1)
    return "%s/_rels/%s.rels" % (folder, name)


def print_ticket(features):
    """A print ticket from a list of (feature, option) qualified names."""
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<psf:PrintTicket xmlns:psf="%s" xmlns:psk="%s" xmlns:zodm="%s" xmlns:zo="%s" version="1">'
           % (PSF_NS, PSK_NS, ZODM_NS, ZO_NS)]
    for feature, option in features:
        out.append('  <psf:Feature name="%s"><psf:Option name="%s"/></psf:Feature>'
                   % (xml_escape(feature), xml_escape(option)))
    out.append("</psf:PrintTicket>")
    return ("\n".join(out) + "\n").encode("utf-8")


def parse_feature(text):
    """'FEATURE=OPTION'; names without a prefix are taken as zodm names."""
    if "=" not in text:
        raise ValueError("expected FEATURE=OPTION, got %r" % text)
    feature, option = (s.strip() for s in text.split("=", 1))
    if not feature or not option:
        raise ValueError("expected FEATURE=OPTION, got %r" % text)
    if ":" not in feature:
        feature = "zodm:" + feature
    if ":" not in option:
        option = feature.split(":", 1)[0] + ":" + option
    return feature, option


class _Layout:
    """Part names and which page uses what."""

    def __init__(self, opts):
        self.opts = opts
        # A restricted font is always obfuscated, as the format requires.
        self.obfuscated = opts.obfuscate_font or opts.restricted_font or opts.restricted_font_on_documents
        if self.obfuscated:
            self.font = "/Resources/Fonts/%s.odttf" % OBFUSCATED_FONT_GUID
        else:
            self.font = "/Resources/Fonts/" + os.path.basename(opts.font_path)
        self.image = "/Resources/Images/Picture.png"
        self.tiles = {k: "/Resources/Images/Tile-%s.png" % k for k in ("bw", "rgba", "rgb")}
        self.dictionary = "/Resources/Marks.dict"
        self.sequence = "/FixedDocumentSequence.fdseq"
        self.job_ticket = "/Metadata/Job_PT.xml"
        self.core_properties = "/docProps/core.xml"
        self.thumbnail = "/Metadata/Thumbnail.png"
        signatures = "/package/services/digital-signature/"
        self.signature_origin = signatures + "origin.psdsor"
        self.signature = signatures + "xml-signature/5f1a0d6e2b3c4d5e8f9a0b1c2d3e4f50.psdsxs"
        self.certificate = signatures + "certificate/0123456789ABCDEF.cer"
        # Pages are spread over the documents as evenly as possible, in order.
        base, extra = divmod(opts.pages, opts.documents)
        self.doc_pages = [base + (1 if d < extra else 0) for d in range(opts.documents)]

    def document(self, d):
        return "/Documents/%d/FixedDocument.fdoc" % d

    def document_ticket(self, d):
        return "/Documents/%d/Metadata/Document_PT.xml" % d

    def page(self, d, p):
        folder = self.opts.page_folder.strip("/")
        return "/Documents/%d/%s%d.fpage" % (d, folder + "/" if folder else "", p)

    def page_ticket(self, d, p):
        return "/Documents/%d/Metadata/Page%d_PT.xml" % (d, p)

    def page_thumbnail(self, d, p):
        return "/Documents/%d/Metadata/Page%d_Thumbnail.png" % (d, p)

    def document_structure(self, d):
        return "/Documents/%d/Structure/DocStructure.struct" % d

    def story_fragments(self, d, p):
        return "/Documents/%d/Structure/Fragments/%d.frag" % (d, p)

    def has_image(self, n):
        k = self.opts.image_every
        return k > 0 and (n - 1) % k == 0

    def has_document_ticket(self, d):
        return self.opts.document_ticket is not None and (
            not self.opts.document_ticket_documents or d in self.opts.document_ticket_documents)

    def has_page_ticket(self, n):
        return self.opts.page_ticket is not None and (
            not self.opts.page_ticket_pages or n in self.opts.page_ticket_pages)

    def any_image(self):
        return self.opts.pages > 0 and self.opts.image_every > 0

    def dictionary_tiles(self):
        return self.opts.tiles and any(where == "dictionary" for _, _, where in TILE_BRUSHES)


def _ref(layout, source_part, target):
    return relative_uri(source_part, target) if layout.opts.relative else target


def _image_brush(source, kind, mode, box, key=None):
    x, y, w, h = box
    key_attr = ' x:Key="%s"' % key if key else ""
    if kind == "picture":
        viewbox = "0,0,%d,%d" % (IMAGE_PIXELS, IMAGE_PIXELS)
        viewport = "%s,%s,%s,%s" % (fmt(x), fmt(y), fmt(w), fmt(h))
    else:
        viewbox = "0,0,%d,%d" % (TILE_PIXELS, TILE_PIXELS)
        vx, vy, vw, vh = TILE_VIEWPORT
        viewport = "%s,%s,%s,%s" % (fmt(x + vx), fmt(y + vy), fmt(vw), fmt(vh))
    return ('<ImageBrush%s ImageSource="%s" TileMode="%s" Viewbox="%s" ViewboxUnits="Absolute"'
            ' Viewport="%s" ViewportUnits="Absolute"/>' % (key_attr, source, mode, viewbox, viewport))


def tile_boxes():
    """(x, y, w, h) of each tiled brush's rectangle, in the order of TILE_BRUSHES."""
    w, h = TILE_BOX_SIZE
    return [(MARGIN + i * (w + 16), TILE_BOX_TOP, w, h) for i in range(len(TILE_BRUSHES))]


def dictionary_markup(layout):
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<ResourceDictionary xmlns="%s" xmlns:x="%s">' % (XPS_NS, KEY_NS)]
    for corner, key in _CORNER_KEYS.items():
        out.append('<SolidColorBrush x:Key="%s" Color="%s"/>' % (key, hex_colour(CORNER_COLOURS[corner])))
    relative = layout.opts.dictionary_relative
    if layout.dictionary_tiles():
        for i, ((kind, mode, where), box) in enumerate(zip(TILE_BRUSHES, tile_boxes())):
            if where == "dictionary":
                source = relative_uri(layout.dictionary, layout.tiles[kind]) if relative else layout.tiles[kind]
                out.append(_image_brush(source, kind, mode, box, key="Tile%d" % i))
    if relative:
        x, y, w, h = DICTIONARY_TEXT_BOX
        out.append('<VisualBrush x:Key="DictionaryText" Viewbox="0,0,%d,%d" ViewboxUnits="Absolute"'
                   ' Viewport="%d,%d,%d,%d" ViewportUnits="Absolute" TileMode="None"><VisualBrush.Visual>'
                   '<Glyphs FontUri="%s" FontRenderingEmSize="%d" OriginX="0" OriginY="%d" Fill="#FF000000"'
                   ' UnicodeString="%s"/></VisualBrush.Visual></VisualBrush>'
                   % (w, h, x, y, w, h, relative_uri(layout.dictionary, layout.font), TEXT_FONT_SIZE * 2,
                      h - 12, xml_escape(DICTIONARY_TEXT)))
    out.append("</ResourceDictionary>")
    return "\n".join(out) + "\n"


def page_markup(layout, doc, page_in_doc, n):
    opts = layout.opts
    part = layout.page(doc, page_in_doc)
    width, height = opts.page_size
    font = _ref(layout, part, layout.font)
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<FixedPage xmlns="%s" xmlns:x="%s" Width="%s" Height="%s" xml:lang="en-US">'
           % (XPS_NS, KEY_NS, fmt(width), fmt(height))]
    if opts.dictionary:
        out.append('<FixedPage.Resources><ResourceDictionary Source="%s"/></FixedPage.Resources>'
                   % _ref(layout, part, layout.dictionary))
    # The page's link target (document_structure) names its background.
    name = ' Name="%s"' % link_target(n) if opts.document_structure else ""
    out.append('<Path%s Data="%s" Fill="%s"/>' % (name, rect_data(0, 0, width, height), hex_colour(page_colour(n))))
    s = CORNER_MARK_SIZE
    corners = {
        "top_left": (0, 0), "top_right": (width - s, 0),
        "bottom_right": (width - s, height - s), "bottom_left": (0, height - s),
    }
    for corner, (x, y) in corners.items():
        fill = ("{StaticResource %s}" % _CORNER_KEYS[corner]) if opts.dictionary else hex_colour(
            CORNER_COLOURS[corner])
        out.append('<Path Data="%s" Fill="%s"/>' % (rect_data(x, y, s, s), fill))
    out.append('<Glyphs FontUri="%s" FontRenderingEmSize="%d" OriginX="%d" OriginY="%d" Fill="#FF000000"'
               ' UnicodeString="%s"/>' % (font, TITLE_FONT_SIZE, MARGIN, 96,
                                          xml_escape("Page %d (document %d, page %d)" % (n, doc, page_in_doc))))
    if layout.has_image(n):
        out.append('<Path Data="%s"><Path.Fill>%s</Path.Fill></Path>'
                   % (rect_data(*IMAGE_BOX), _image_brush(_ref(layout, part, layout.image), "picture", "None",
                                                          IMAGE_BOX)))
    if opts.tiles:
        for i, ((kind, mode, where), box) in enumerate(zip(TILE_BRUSHES, tile_boxes())):
            if where == "dictionary":
                if opts.dictionary:
                    out.append('<Path Data="%s" Fill="{StaticResource Tile%d}"/>' % (rect_data(*box), i))
                continue
            out.append('<Path Data="%s"><Path.Fill>%s</Path.Fill></Path>'
                       % (rect_data(*box), _image_brush(_ref(layout, part, layout.tiles[kind]), kind, mode, box)))
    if opts.dictionary and opts.dictionary_relative:
        out.append('<Path Data="%s" Fill="{StaticResource DictionaryText}"/>' % rect_data(*DICTIONARY_TEXT_BOX))
    top = TILE_BOX_TOP + TILE_BOX_SIZE[1] + 40 if opts.tiles else IMAGE_BOX[1] + IMAGE_BOX[3] + 40
    for line in range(opts.lines):
        text = "Line %02d of page %d: the quick brown fox jumps over the lazy dog 0123456789." % (line + 1, n)
        out.append('<Glyphs FontUri="%s" FontRenderingEmSize="%d" OriginX="%d" OriginY="%d" Fill="#FF202020"'
                   ' UnicodeString="%s"/>' % (font, TEXT_FONT_SIZE, MARGIN, top + line * TEXT_LINE_PITCH,
                                              xml_escape(text)))
    out.append("</FixedPage>")
    return "\n".join(out) + "\n"


def link_target(n):
    """The name of the page numbered n in the job, as its LinkTarget gives it."""
    return "Page%d" % n


def thumbnail_png(n):
    """A small picture in the colour of the page numbered n."""
    rows = [bytes(page_colour(n)) * 12 for _ in range(16)]
    return png_bytes(12, 16, 2, 8, rows)


def core_properties_markup():
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<coreProperties xmlns="http://schemas.openxmlformats.org/package/2006/metadata/core-properties"'
            ' xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>Sample job</dc:title>'
            '<dc:creator>make_sample_xps</dc:creator></coreProperties>\n')


def document_structure_markup(layout, d):
    """An outline with one entry per page of document d, each naming the page's LinkTarget,
    and one story over the pages' fragments."""
    part = layout.document_structure(d)
    first = sum(layout.doc_pages[:d - 1])
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<DocumentStructure xmlns="%s"><DocumentStructure.Outline><DocumentOutline xml:lang="en-US">'
           % STRUCTURE_NS]
    for p in range(1, layout.doc_pages[d - 1] + 1):
        out.append('<OutlineEntry OutlineLevel="1" OutlineTarget="%s#%s" Description="Page %d"/>'
                   % (relative_uri(part, layout.document(d)), link_target(first + p), first + p))
    out.append('</DocumentOutline></DocumentStructure.Outline><Story StoryName="Pages">')
    for p in range(1, layout.doc_pages[d - 1] + 1):
        out.append('<StoryFragmentReference FragmentName="Page%d" Page="%d"/>' % (first + p, p))
    out.append("</Story></DocumentStructure>")
    return "\n".join(out) + "\n"


def story_fragments_markup(n):
    return ('<?xml version="1.0" encoding="utf-8"?>\n<StoryFragments xmlns="%s">'
            '<StoryFragment StoryName="Pages" FragmentName="Page%d" FragmentType="Content">'
            '<SectionStructure><ParagraphStructure><NamedElement NameReference="%s"/></ParagraphStructure>'
            '</SectionStructure></StoryFragment></StoryFragments>\n' % (STRUCTURE_NS, n, link_target(n)))


def signature_markup():
    """A signature of the package's parts, as a signing application leaves one; nothing here
    checks it, and a rewritten package cannot keep it."""
    return ('<?xml version="1.0" encoding="utf-8"?>\n<Signature Id="SignatureIdValue"'
            ' xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>'
            '<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>'
            '<SignatureMethod Algorithm="http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"/>'
            '</SignedInfo><SignatureValue>AAAA</SignatureValue></Signature>\n')


def page_resources(layout, n):
    """Absolute names of the resources the page numbered n needs."""
    res = [layout.font]
    if layout.has_image(n):
        res.append(layout.image)
    if layout.opts.dictionary:
        res.append(layout.dictionary)
    if layout.opts.tiles:
        for kind, _, where in TILE_BRUSHES:
            if where == "dictionary" and not layout.opts.dictionary:
                continue
            if layout.tiles[kind] not in res:
                res.append(layout.tiles[kind])
    return res


# ---------------------------------------------------------------------------------------
# Package


class _ZipOut:
    def __init__(self, path):
        self.zip = zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED)
        self.names = set()

    def _info(self, name):
        if name in self.names:
            raise ValueError("part written twice: " + name)
        self.names.add(name)
        info = zipfile.ZipInfo(name.lstrip("/"), FIXED_ZIP_TIME)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        info.create_system = 3
        return info

    def write(self, name, data):
        if isinstance(data, str):
            data = data.encode("utf-8")
        self.zip.writestr(self._info(name), data)

    def open(self, name):
        return self.zip.open(self._info(name), "w")

    def close(self):
        self.zip.close()


def _content_types(layout):
    opts = layout.opts
    used = ["rels", "fdseq", "fdoc", "fpage", "odttf" if layout.obfuscated else "ttf"]
    if opts.dictionary:
        used.append("dict")
    if layout.any_image() or opts.tiles or opts.thumbnails:
        used.append("png")
    if opts.job_ticket or opts.document_ticket or opts.page_ticket:
        used.append("xml")
    if opts.document_structure:
        used += ["struct", "frag"]
    if opts.signature:
        used += ["psdsor", "psdsxs", "cer"]
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">']
    for ext in used:
        out.append('<Default Extension="%s" ContentType="%s"/>' % (ext, CONTENT_TYPES[ext]))
    if opts.core_properties:
        # Its extension is the print tickets': an Override gives its own type.
        out.append('<Override PartName="%s" ContentType="%s"/>' % (layout.core_properties, CORE_PROPERTIES_TYPE))
    out.append("</Types>")
    return "\n".join(out) + "\n"


def write_package(path, opts):
    if opts.pages < 0 or opts.documents < 1 or opts.documents > max(opts.pages, 1):
        raise ValueError("need at least one page per document")
    layout = _Layout(opts)
    with open(opts.font_path, "rb") as f:
        font = f.read()
    if layout.obfuscated:
        font = obfuscate_font(font, OBFUSCATED_FONT_GUID)

    out = _ZipOut(path)
    try:
        out.write("/[Content_Types].xml", _content_types(layout))
        root = [(REL_FIXED_REPRESENTATION, layout.sequence)]
        if opts.core_properties:
            root.append((REL_CORE_PROPERTIES, layout.core_properties))
            out.write(layout.core_properties, core_properties_markup())
        if opts.thumbnails:
            root.append((REL_THUMBNAIL, layout.thumbnail))
            out.write(layout.thumbnail, thumbnail_png(1))
        if opts.signature:
            root.append((REL_SIGNATURE_ORIGIN, layout.signature_origin))
            out.write(layout.signature_origin, "")
            out.write(rels_part_name(layout.signature_origin),
                      relationships(layout.signature_origin, [(REL_SIGNATURE, layout.signature)], False))
            out.write(layout.signature, signature_markup())
            out.write(rels_part_name(layout.signature),
                      relationships(layout.signature, [(REL_SIGNATURE_CERTIFICATE, layout.certificate)], False))
            out.write(layout.certificate, b"\x30\x82\x01\x0a" + bytes(range(64)))
        out.write("/_rels/.rels", relationships("/", root, False))
        seq = ['<?xml version="1.0" encoding="utf-8"?>', '<FixedDocumentSequence xmlns="%s">' % XPS_NS]
        for d in range(1, opts.documents + 1):
            seq.append('<DocumentReference Source="%s"/>' % _ref(layout, layout.sequence, layout.document(d)))
        seq.append("</FixedDocumentSequence>")
        out.write(layout.sequence, "\n".join(seq) + "\n")
        if opts.job_ticket is not None:
            out.write(rels_part_name(layout.sequence),
                      relationships(layout.sequence, [(REL_PRINT_TICKET, layout.job_ticket)], opts.relative))
            out.write(layout.job_ticket, opts.job_ticket)

        written_resources = set()

        def write_resource(name):
            if name in written_resources:
                return
            written_resources.add(name)
            if name == layout.font:
                out.write(name, font)
            elif name == layout.image:
                out.write(name, page_image_png())
            elif name == layout.dictionary:
                out.write(name, dictionary_markup(layout))
            else:
                kind = next(k for k, v in layout.tiles.items() if v == name)
                out.write(name, tile_png(kind))

        n = 0
        width, height = opts.page_size
        for d in range(1, opts.documents + 1):
            doc = layout.document(d)
            first = n
            with out.open(doc) as f:
                f.write(('<?xml version="1.0" encoding="utf-8"?>\n<FixedDocument xmlns="%s">\n' % XPS_NS).encode())
                for p in range(1, layout.doc_pages[d - 1] + 1):
                    entry = '<PageContent Source="%s" Width="%s" Height="%s"' % (
                        _ref(layout, doc, layout.page(d, p)), fmt(width), fmt(height))
                    if opts.document_structure:
                        entry += ('><PageContent.LinkTargets><LinkTarget Name="%s"/></PageContent.LinkTargets>'
                                  '</PageContent>\n' % link_target(first + p))
                    else:
                        entry += "/>\n"
                    f.write(entry.encode())
                f.write(b"</FixedDocument>\n")
            doc_rels = []
            if layout.has_document_ticket(d):
                doc_rels.append((REL_PRINT_TICKET, layout.document_ticket(d)))
                out.write(layout.document_ticket(d), opts.document_ticket)
            if opts.document_structure:
                doc_rels.append((REL_DOCUMENT_STRUCTURE, layout.document_structure(d)))
                out.write(layout.document_structure(d), document_structure_markup(layout, d))
            if opts.restricted_font_on_documents:
                doc_rels.append((REL_RESTRICTED_FONT, layout.font))
            if doc_rels:
                out.write(rels_part_name(doc), relationships(doc, doc_rels, opts.relative))
            for p in range(1, layout.doc_pages[d - 1] + 1):
                n += 1
                page = layout.page(d, p)
                out.write(page, page_markup(layout, d, p, n))
                res = page_resources(layout, n)
                rels = [(REL_RESTRICTED_FONT if opts.restricted_font and r == layout.font else REL_REQUIRED_RESOURCE, r)
                        for r in res]
                if layout.has_page_ticket(n):
                    rels.append((REL_PRINT_TICKET, layout.page_ticket(d, p)))
                if opts.thumbnails:
                    rels.append((REL_THUMBNAIL, layout.page_thumbnail(d, p)))
                    out.write(layout.page_thumbnail(d, p), thumbnail_png(n))
                if opts.document_structure:
                    rels.append((REL_STORY_FRAGMENTS, layout.story_fragments(d, p)))
                    out.write(layout.story_fragments(d, p), story_fragments_markup(n))
                out.write(rels_part_name(page), relationships(page, rels, opts.relative))
                if layout.has_page_ticket(n):
                    out.write(layout.page_ticket(d, p), opts.page_ticket)
                # Resources follow the first page that needs them, as a streaming
                # producer would write them.
                for r in res:
                    write_resource(r)
    finally:
        out.close()


def _parse_pages(text):
    pages = set()
    for field in text.split(","):
        field = field.strip()
        if "-" in field:
            a, b = field.split("-", 1)
            pages.update(range(int(a), int(b) + 1))
        elif field:
            pages.add(int(field))
    return tuple(sorted(pages))


def _ticket_from_args(path, features, parser, level):
    if path and features:
        parser.error("--%s-ticket and --%s-option exclude each other" % (level, level))
    if path:
        with open(path, "rb") as f:
            return f.read()
    if features:
        try:
            return print_ticket([parse_feature(f) for f in features])
        except ValueError as e:
            parser.error(str(e))
    return None


def main(argv=None):
    parser = argparse.ArgumentParser(description="Write a sample XPS package.")
    parser.add_argument("output", help="the .xps file to write")
    parser.add_argument("--pages", type=int, default=3, help="number of pages (default 3)")
    parser.add_argument("--documents", type=int, default=1, help="number of FixedDocuments (default 1)")
    parser.add_argument("--page-size", default="816x1056", help="WIDTHxHEIGHT in 1/96 inch (default Letter)")
    parser.add_argument("--lines", type=int, default=0, help="lines of body text per page")
    parser.add_argument("--image-every", type=int, default=1, metavar="K",
                        help="an image on pages 1, 1+K, 1+2K ... (0: no image; default 1)")
    parser.add_argument("--no-dictionary", action="store_true", help="no resource dictionary part")
    parser.add_argument("--tiles", action="store_true",
                        help="tiled image brushes over 1-bit indexed, RGBA and RGB PNG images")
    parser.add_argument("--obfuscate-font", action="store_true", help="embed the font obfuscated (.odttf)")
    parser.add_argument("--relative", action="store_true", help="relative part references")
    parser.add_argument("--page-folder", default="Pages", metavar="FOLDER",
                        help="folder of each document's pages inside the document's folder; empty: the "
                             "document's folder itself (default Pages)")
    parser.add_argument("--dictionary-relative", action="store_true",
                        help="the dictionary names its parts relative to itself and draws a line of text")
    parser.add_argument("--font", default=DEFAULT_FONT, help="TrueType font to embed")
    parser.add_argument("--core-properties", action="store_true", help="core properties of the package")
    parser.add_argument("--thumbnails", action="store_true", help="a thumbnail of the package and of each page")
    parser.add_argument("--document-structure", action="store_true",
                        help="a DocumentStructure per document, StoryFragments and a LinkTarget per page")
    parser.add_argument("--restricted-font", action="store_true",
                        help="require the font (obfuscated) as a restricted font")
    parser.add_argument("--restricted-font-on-documents", action="store_true",
                        help="mark the font (obfuscated) restricted on each FixedDocument, its pages "
                        "requiring it as a plain resource")
    parser.add_argument("--signature", action="store_true", help="a digital signature of the package")
    for level in ("job", "document", "page"):
        parser.add_argument("--%s-ticket" % level, metavar="FILE", help="attach FILE as the %s print ticket" % level)
        parser.add_argument("--%s-option" % level, action="append", default=[], metavar="FEATURE=OPTION",
                            help="build the %s print ticket from features (prefix zodm: when none is given)"
                            % level)
    parser.add_argument("--page-ticket-pages", default="", metavar="LIST",
                        help="pages (1-based in the job, e.g. 1,3-5) that get the page ticket; default all")
    parser.add_argument("--document-ticket-documents", default="", metavar="LIST",
                        help="documents (1-based, e.g. 2) that get the document ticket; default all")
    args = parser.parse_args(argv)

    try:
        w, h = (float(v) for v in args.page_size.lower().split("x"))
    except ValueError:
        parser.error("--page-size wants WIDTHxHEIGHT")
    opts = Options(pages=args.pages, documents=args.documents, page_size=(w, h), lines=args.lines,
                   image_every=args.image_every, dictionary=not args.no_dictionary, tiles=args.tiles,
                   obfuscate_font=args.obfuscate_font, relative=args.relative,
                   page_folder=args.page_folder,
                   dictionary_relative=args.dictionary_relative, font_path=args.font,
                   job_ticket=_ticket_from_args(args.job_ticket, args.job_option, parser, "job"),
                   document_ticket=_ticket_from_args(args.document_ticket, args.document_option, parser, "document"),
                   page_ticket=_ticket_from_args(args.page_ticket, args.page_option, parser, "page"),
                   page_ticket_pages=_parse_pages(args.page_ticket_pages),
                   document_ticket_documents=_parse_pages(args.document_ticket_documents),
                   core_properties=args.core_properties, thumbnails=args.thumbnails,
                   document_structure=args.document_structure, restricted_font=args.restricted_font,
                   restricted_font_on_documents=args.restricted_font_on_documents,
                   signature=args.signature)
    if opts.pages < 1 or opts.documents < 1 or opts.documents > opts.pages:
        parser.error("need at least one page, and at least one page per document")
    tmp = args.output + ".tmp"
    try:
        write_package(tmp, opts)
        os.replace(tmp, args.output)
    except BaseException:
        if os.path.exists(tmp):
            os.remove(tmp)
        raise
    return 0


if __name__ == "__main__":
    sys.exit(main())
