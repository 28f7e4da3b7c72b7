#!/usr/bin/env python3
"""Hostile jobs for the benchmark: small packages that cost a careless host minutes or
gigabytes. Each is an ordinary XPS job of the sample generator's kind with one thing
pushed to its limit:

  - tile-check:  one page of N tiled image brushes over one 1-bit image of 2^29 pixels
                 (32768 x 16384, all white: a few hundred kilobytes of PNG); the pattern
                 filter's tile check must cost what the image's header costs;
  - zero-image:  one page of N tiled image brushes over a 500 MB "image" that is the PNG
                 signature followed by zeros (half a megabyte in the package);
  - big-pages:   four pages of about 100 MB of markup each.
  - many-images: one page that requires 50,000 images of its own (each a part, each drawn
                 once); a filter that moves the page onto a sheet copies all of them;
  - many-documents: 10,000 documents of one page each, the most a job may have;
  - one-document: the same 10,000 pages in one document, the measure for many-documents.
  - long-value:  a first page whose one Path has a Data value of 100 MB (a second, ordinary
                 page follows); a reader or rewriter that copies a value too often shows here;
  - attributes:  one page whose one Path carries 200,000 attributes (under 0.5 MB);
  - declarations: one page whose one Path declares 500,000 namespace prefixes;
  - ticket-attributes (a job ticket, not a package): a print ticket whose root carries
                 1,000,000 attributes (12 MB, under the 16 MiB a ticket file may have).

Use as a program (see --help) or import it: write_tile_check_job(path), ...
"""

import argparse
import os
import struct
import sys
import zipfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import make_sample_xps as sample  # noqa: E402

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# 32768 x 16384 = 2^29 pixels, the most an image may have.
HUGE_IMAGE_SIZE = (32768, 16384)
ZERO_IMAGE_BYTES = 500 * 1000 * 1000
# Lines of text that make a page of about 100 MB (each line's Glyphs is about 215 bytes).
LINES_PER_100_MB = 465000
TILE_VIEWPORT = "0,0,64,64"
# Images that one page requires in the many-images job.
MANY_IMAGES = 50000
# Documents of one page each in the many-documents job: the most a job may have.
MANY_DOCUMENTS = 10000


def _zip(path):
    return zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED)


def _info(name):
    info = zipfile.ZipInfo(name.lstrip("/"), sample.FIXED_ZIP_TIME)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    return info


def _write(z, name, data):
    z.writestr(_info(name), data.encode("utf-8") if isinstance(data, str) else data)


def _brush_page(image, brushes):
    """A page of `brushes` rectangles, each filled with a tiled ImageBrush over image."""
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<FixedPage xmlns="%s" Width="816" Height="1056" xml:lang="en-US">' % sample.XPS_NS]
    for i in range(brushes):
        x, y = 8 + (i % 20) * 40, 8 + (i // 20) * 40
        out.append('<Path Data="%s"><Path.Fill><ImageBrush ImageSource="%s" TileMode="Tile"'
                   ' Viewbox="0,0,64,64" ViewboxUnits="Absolute" Viewport="%s"'
                   ' ViewportUnits="Absolute"/></Path.Fill></Path>'
                   % (sample.rect_data(x, y, 32, 32), image, TILE_VIEWPORT))
    out.append("</FixedPage>")
    return "\n".join(out) + "\n"


def _write_job(z, page_markups, resources=()):
    """The parts of a job of one document of the given pages, the first of which requires
    the PNG parts named in resources, all but the resources themselves: content types,
    relationships, sequence, document, pages."""
    sequence = "/FixedDocumentSequence.fdseq"
    document = "/Documents/1/FixedDocument.fdoc"
    pages = ["/Documents/1/Pages/%d.fpage" % (i + 1) for i in range(len(page_markups))]
    types = ('<?xml version="1.0" encoding="utf-8"?>'
             '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
             + "".join('<Default Extension="%s" ContentType="%s"/>' % (e, sample.CONTENT_TYPES[e])
                       for e in ("rels", "fdseq", "fdoc", "fpage", "png"))
             + "</Types>")
    _write(z, "/[Content_Types].xml", types)
    _write(z, "/_rels/.rels",
           sample.relationships("/", [(sample.REL_FIXED_REPRESENTATION, sequence)], False))
    _write(z, sequence, '<FixedDocumentSequence xmlns="%s"><DocumentReference Source="%s"/>'
           '</FixedDocumentSequence>' % (sample.XPS_NS, document))
    _write(z, document, '<FixedDocument xmlns="%s">%s</FixedDocument>'
           % (sample.XPS_NS, "".join('<PageContent Source="%s"/>' % p for p in pages)))
    for page, markup in zip(pages, page_markups):
        _write(z, page, markup)
    _write(z, sample.rels_part_name(pages[0]),
           sample.relationships(pages[0], [(sample.REL_REQUIRED_RESOURCE, r) for r in resources],
                                False))


def write_brush_job(path, image_name, write_image, brushes):
    """A job of one page of `brushes` tiled image brushes over the PNG part image_name,
    whose bytes write_image writes to the file it is given."""
    with _zip(path) as z:
        _write_job(z, [_brush_page(image_name, brushes)], [image_name])
        with z.open(_info(image_name), "w", force_zip64=True) as f:
            write_image(f)


def huge_bilevel_png(width, height):
    """A 1-bit palette PNG of white pixels, compressed as it is made."""
    row = b"\x00" + b"\x00" * ((width + 7) // 8)  # filter byte, then palette index 0
    compressor = zlib.compressobj(9)
    data = bytearray()
    block = row * 256
    for _ in range(height // 256):
        data += compressor.compress(block)
    data += compressor.compress(row * (height % 256)) + compressor.flush()
    return b"".join([
        PNG_SIGNATURE,
        sample._png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 1, 3, 0, 0, 0)),
        sample._png_chunk(b"PLTE", bytes([255, 255, 255, 20, 20, 90])),
        sample._png_chunk(b"IDAT", bytes(data)),
        sample._png_chunk(b"IEND", b""),
    ])


def write_tile_check_job(path, brushes=200, size=HUGE_IMAGE_SIZE, header_only=False):
    """header_only: the image is cut after its header, before any of its data."""
    image = huge_bilevel_png(*size)
    if header_only:
        image = image[:image.index(b"IDAT") + 4]
    write_brush_job(path, "/Resources/Images/Huge.png", lambda f: f.write(image), brushes)


def write_zero_image_job(path, brushes=200, zero_bytes=ZERO_IMAGE_BYTES):
    def write(f):
        f.write(PNG_SIGNATURE)
        block = bytes(1 << 20)
        left = zero_bytes - len(PNG_SIGNATURE)
        while left > 0:
            f.write(block[:min(left, len(block))])
            left -= len(block)
    write_brush_job(path, "/Resources/Images/Zero.png", write, brushes)


def _attributes(count, declarations=False):
    """count attributes of distinct names, or count namespace declarations."""
    form = 'xmlns:p%d="urn:x"' if declarations else 'a%d="1"'
    return " ".join(form % i for i in range(count))


def many_attributes_page(count, declarations=False):
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<FixedPage xmlns="%s" Width="816" Height="1056" xml:lang="en-US">'
            '<Path Data="%s" Fill="#FF0000" %s/></FixedPage>\n'
            % (sample.XPS_NS, sample.rect_data(8, 8, 32, 32), _attributes(count, declarations)))


def write_attributes_job(path, count=200000, declarations=False):
    with _zip(path) as z:
        _write_job(z, [many_attributes_page(count, declarations)], [])


def write_declarations_job(path, count=500000):
    write_attributes_job(path, count, declarations=True)


def write_ticket_attributes(path, count=1000000):
    """A job ticket (a file for -j) whose root element carries count attributes."""
    ticket = sample.print_ticket([]).decode("utf-8")
    root = ticket.index(' version="1">')
    with open(path, "w", encoding="utf-8") as f:
        f.write(ticket[:root] + " " + _attributes(count) + ticket[root:])


# The Data value of the long-value job: 100 MB of one path figure.
LONG_VALUE_BYTES = 100 * 1000 * 1000
LONG_VALUE_SEGMENT = "L 1,1 "


def long_value_page(value_bytes):
    """A page of one red Path whose Data value has value_bytes bytes."""
    head = "M 0,0 "
    data = head + LONG_VALUE_SEGMENT * ((value_bytes - len(head)) // len(LONG_VALUE_SEGMENT))
    data += " " * (value_bytes - len(data))
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<FixedPage xmlns="%s" Width="816" Height="1056" xml:lang="en-US">'
            '<Path Data="%s" Fill="#FF0000" Stroke="#FF0000" StrokeThickness="1"/></FixedPage>\n'
            % (sample.XPS_NS, data))


def write_long_value_job(path, value_bytes=LONG_VALUE_BYTES):
    """Two pages; the first has one Path whose Data value has value_bytes bytes."""
    with _zip(path) as z:
        _write_job(z, [long_value_page(value_bytes), many_attributes_page(0)])


def write_big_pages_job(path, pages=4, lines=LINES_PER_100_MB):
    sample.write_package(path, sample.Options(pages=pages, lines=lines, image_every=0))


def _many_images_page(images):
    """A page that draws each image of `images` once, in a grid of small squares."""
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<FixedPage xmlns="%s" Width="816" Height="1056" xml:lang="en-US">' % sample.XPS_NS]
    for i, image in enumerate(images):
        x, y = 8 + (i % 200) * 4, 8 + (i // 200) % 250 * 4
        out.append('<Path Data="%s"><Path.Fill><ImageBrush ImageSource="%s" Viewbox="0,0,1,1"'
                   ' ViewboxUnits="Absolute" Viewport="%d,%d,4,4" ViewportUnits="Absolute"/>'
                   '</Path.Fill></Path>' % (sample.rect_data(x, y, 4, 4), image, x, y))
    out.append("</FixedPage>")
    return "\n".join(out) + "\n"


def write_many_images_job(path, images=MANY_IMAGES):
    """One page that requires `images` images, each a part of its own."""
    names = ["/Resources/Images/Image%05d.png" % (i + 1) for i in range(images)]
    with _zip(path) as z:
        _write_job(z, [_many_images_page(names)], names)
        for i, name in enumerate(names):
            # A one-pixel picture of its own colour, so that no two images are the same bytes.
            rgb = bytes(((i >> 16) & 255, (i >> 8) & 255, i & 255))
            _write(z, name, sample.png_bytes(1, 1, 2, 8, [rgb]))


def write_many_documents_job(path, documents=MANY_DOCUMENTS):
    sample.write_package(path, sample.Options(pages=documents, documents=documents))


def write_one_document_job(path, pages=MANY_DOCUMENTS):
    sample.write_package(path, sample.Options(pages=pages, documents=1))


JOBS = {
    "tile-check": write_tile_check_job,
    "zero-image": write_zero_image_job,
    "big-pages": write_big_pages_job,
    "many-images": write_many_images_job,
    "many-documents": write_many_documents_job,
    "one-document": write_one_document_job,
    "long-value": write_long_value_job,
    "attributes": write_attributes_job,
    "declarations": write_declarations_job,
    "ticket-attributes": write_ticket_attributes,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("job", choices=sorted(JOBS))
    parser.add_argument("output")
    parser.add_argument("--value-mb", type=int,
                        help="long-value: the Data value in MB (default %d)" % (LONG_VALUE_BYTES // 10**6))
    opts = parser.parse_args()
    if opts.value_mb is not None and opts.job == "long-value":
        JOBS[opts.job](opts.output, value_bytes=opts.value_mb * 1000 * 1000)
    else:
        JOBS[opts.job](opts.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
