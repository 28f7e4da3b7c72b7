"""The pattern filter end to end: xpspipe -f pattern on generated jobs with tiled image
brushes over a 1-bit indexed, an RGBA and an RGB PNG (one brush in the page's resource
dictionary, one with TileMode "FlipXY"), and one job whose dictionary names its tile and
its font relative to its own part and draws a line of text.

With "Fine" in the job ticket, tiled brushes over the 1-bit and the RGBA image get a Viewport
eight times smaller, the others keep theirs, every page's resource dictionary is replaced by a
new part that the rewritten page references, and the output renders: the same as the input
outside the tiled brushes, differently inside the finer ones. The copy of a dictionary,
which moves to a new part name, names the parts it references absolutely, so its images and
its text still render. With "Coarse", or with no setting, the job passes unchanged."""

import os
import re
import struct
import unittest
import zipfile

import xpse2e

PATTERN = "zodm:JobZOdmPrintQualityPattern"
COARSE = [(PATTERN, "zodm:Coarse")]
DICTIONARY_COPY = re.compile(r"^/ZOPattern_RD_\d+_\d+_\d+\.xml$")
RESOURCE_DICTIONARY_TYPE = "application/vnd.ms-package.xps-resourcedictionary+xml"
# Fine enough to tell an 8x4 tile from a 64x32 one in a rendered brush.
RESOLUTION = 48

# Generated jobs: label and the generator's options.
JOBS = [
    ("tiles", dict(pages=3, tiles=True, lines=3)),
    ("tiles-relative-two-documents", dict(pages=4, documents=2, tiles=True, relative=True)),
    ("dictionary-relative", dict(pages=2, tiles=True, relative=True, dictionary_relative=True)),
]
# Part references in markup, by attribute.
REFERENCE_ATTRIBUTES = ("ImageSource", "FontUri", "Source")


def image_brushes(package, part):
    """(ImageSource resolved, TileMode, Viewport, attribute names in order) of every
    ImageBrush in a markup part."""
    out = []
    for e in package.xml(part).iter():
        if xpse2e.local(e.tag) == "ImageBrush":
            out.append((xpse2e.resolve(part, e.get("ImageSource")), e.get("TileMode"),
                        e.get("Viewport"), list(e.attrib)))
    return out


def dictionary_sources(package, page):
    """The resolved Source of every ResourceDictionary of a page."""
    return [xpse2e.resolve(page, e.get("Source")) for e in package.xml(page).iter()
            if xpse2e.local(e.tag) == "ResourceDictionary" and e.get("Source")]


def part_references(package, part):
    """(attribute, value) of every part reference in a markup part, in document order."""
    return [(a, e.get(a)) for e in package.xml(part).iter() for a in REFERENCE_ATTRIBUTES if e.get(a)]


def finer(viewport):
    x, y, w, h = viewport.split(",")
    return "%s,%s,%.6f,%.6f" % (x, y, float(w) / 8, float(h) / 8)


def tile_kind(image_part):
    """'bw', 'rgba' or 'rgb' for the generator's tile images (or their TIFF forms), else None."""
    m = re.search(r"Tile-(\w+)\.(png|tif)$", image_part)
    return m.group(1) if m else None


def tiff_bytes(width, height, photometric, bits, samples, pixels, extra=None):
    """A little-endian baseline TIFF, uncompressed, in one strip."""
    entries = []
    tail = bytearray()
    data_offset = 8
    tail_offset = data_offset + len(pixels)

    def array(kind, values):
        nonlocal tail
        offset = tail_offset + len(tail)
        tail += struct.pack("<%d%s" % (len(values), kind), *values)
        if len(tail) % 2:
            tail += b"\0"
        return offset

    def entry(tag, kind, values):
        code, fmt = {"H": (3, "H"), "I": (4, "I")}[kind]
        if len(values) * struct.calcsize(fmt) <= 4:
            value = struct.pack("<%d%s" % (len(values), fmt), *values).ljust(4, b"\0")
        else:
            value = struct.pack("<I", array(fmt, values))
        entries.append(struct.pack("<HHI", tag, code, len(values)) + value)

    entry(256, "I", [width])
    entry(257, "I", [height])
    entry(258, "H", [bits] * samples)
    entry(259, "H", [1])
    entry(262, "H", [photometric])
    entry(273, "I", [data_offset])
    entry(277, "H", [samples])
    entry(278, "I", [height])
    entry(279, "I", [len(pixels)])
    entry(284, "H", [1])
    if extra is not None:
        entry(338, "H", [extra])
    directory = tail_offset + len(tail)
    ifd = struct.pack("<H", len(entries)) + b"".join(entries) + struct.pack("<I", 0)
    return b"II*\0" + struct.pack("<I", directory) + bytes(pixels) + bytes(tail) + ifd


def tile_tiff(kind):
    """The generator's tile pictures as TIFF: 1-bit bilevel, RGBA (unassociated alpha), RGB."""
    gen = xpse2e.generator()
    n = gen.TILE_PIXELS
    on = [[((x // 4) + (y // 4)) % 2 == 0 for x in range(n)] for y in range(n)]
    if kind == "bw":
        rows = bytearray()
        for y in range(n):
            bits = 0
            for x in range(n):
                bits = (bits << 1) | (1 if on[y][x] else 0)
                if x % 8 == 7:
                    rows.append(bits)
                    bits = 0
        # Bilevel, 0 white (mutool draws no 1-bit palette TIFF).
        return tiff_bytes(n, n, 0, 1, 1, rows)
    if kind == "rgba":
        px = b"".join(b"\xc0\x20\x20\xff" if v else b"\x20\x20\xc0\x80" for row in on for v in row)
        return tiff_bytes(n, n, 2, 8, 4, px, extra=2)
    px = b"".join(b"\x20\x90\x20" if v else b"\xf0\xf0\x20" for row in on for v in row)
    return tiff_bytes(n, n, 2, 8, 3, px)


def with_tiff_tiles(source, target):
    """A copy of a generated package whose tile images are TIFF parts (image/tiff)."""
    names = {"Tile-%s.png" % k: "Tile-%s.tif" % k for k in ("bw", "rgba", "rgb")}
    with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as zout:
        for info in zin.infolist():
            data = zin.read(info)
            name = info.filename
            kind = tile_kind(name)
            if kind:
                name, data = name[:-4] + ".tif", tile_tiff(kind)
            elif name.rsplit(".", 1)[-1] in ("fpage", "dict", "rels"):
                for old, new in names.items():
                    data = data.replace(old.encode(), new.encode())
            elif name == "[Content_Types].xml":
                data = data.replace(b"</Types>", b'<Default Extension="tif" ContentType="image/tiff"/>\n</Types>')
            zout.writestr(name, data)
    return target


def qualifies(image_part, tile_mode):
    return tile_mode == "Tile" and tile_kind(image_part) in ("bw", "rgba")


def box_pixels(box):
    """A generator box (x, y, w, h in 1/96 inch) in pixels of the render, shrunk by two
    pixels on each side so that anti-aliased edges stay out."""
    x, y, w, h = (v * RESOLUTION / 96.0 for v in box)
    return int(x) + 2, int(y) + 2, int(x + w) - 2, int(y + h) - 2


def crop(image, left, top, right, bottom):
    ch = image.channels
    rows = [image.data[(r * image.width + left) * ch:(r * image.width + right) * ch]
            for r in range(top, bottom)]
    return xpse2e.Image(right - left, bottom - top, ch, b"".join(rows))


def blank_boxes(image, boxes):
    """A copy of the image with the boxes painted black."""
    data = bytearray(image.data)
    ch = image.channels
    for left, top, right, bottom in boxes:
        for r in range(max(top - 3, 0), min(bottom + 3, image.height)):
            start = (r * image.width + max(left - 3, 0)) * ch
            end = (r * image.width + min(right + 3, image.width)) * ch
            data[start:end] = bytes(end - start)
    return xpse2e.Image(image.width, image.height, ch, bytes(data))


class PatternFineTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        # The example ticket of the project asks for "Fine".
        cls.ticket = os.path.join(xpse2e.config().source_dir, "examples", "tickets", "pattern-fine.xml")
        cls.jobs = {}
        for label, options in JOBS:
            path = xpse2e.generate(os.path.join(cls.dir, label + ".xps"), **options)
            cls.jobs[label] = (path, options)

        # The same pages with TIFF tiles.
        path = xpse2e.generate(os.path.join(cls.dir, "tiles-png.xps"), pages=2, tiles=True)
        cls.jobs["tiff-tiles"] = (with_tiff_tiles(path, os.path.join(cls.dir, "tiff-tiles.xps")), {})

    def run_fine(self, label):
        xpse2e.require_filters(self, ["pattern"])
        path, options = self.jobs[label]
        folder = os.path.join(self.dir, label)
        os.makedirs(folder, exist_ok=True)
        run = xpse2e.run_xpspipe(path, os.path.join(folder, "out.xps"), filters=["pattern"],
                                 job_ticket=self.ticket)
        xpse2e.assert_succeeded(self, run)
        return xpse2e.Package(path), xpse2e.assert_well_formed_package(self, run.output), run.output

    def test_tiled_brushes_get_the_finer_viewport_only_over_1bit_and_alpha_images(self):
        for label in self.jobs:
            with self.subTest(job=label):
                source, output, _ = self.run_fine(label)
                self.assertEqual(len(output.pages()), len(source.pages()))
                for before, after in zip(source.pages(), output.pages()):
                    old = image_brushes(source, before) + [
                        b for d in dictionary_sources(source, before) for b in image_brushes(source, d)]
                    new = image_brushes(output, after) + [
                        b for d in dictionary_sources(output, after) for b in image_brushes(output, d)]
                    self.assertEqual(len(new), len(old), after)
                    for (image, mode, viewport, names), (new_image, new_mode, new_viewport, new_names) in zip(old, new):
                        self.assertEqual((new_image, new_mode), (image, mode), after)
                        expected = finer(viewport) if qualifies(image, mode) else viewport
                        self.assertEqual(new_viewport, expected, "%s: %s %s" % (after, image, mode))
                        # The Viewport moves behind the brush's other attributes.
                        self.assertEqual(new_names, [n for n in names if n != "Viewport"] + ["Viewport"])
                kinds = {(tile_kind(b[0]), b[1]) for p in output.pages() for b in image_brushes(output, p)}
                self.assertTrue({("bw", "Tile"), ("rgba", "Tile"), ("rgb", "Tile"), ("rgba", "FlipXY")} <= kinds)

    def test_each_page_references_a_new_copy_of_its_dictionary(self):
        for label in self.jobs:
            with self.subTest(job=label):
                source, output, _ = self.run_fine(label)
                old_dictionaries = {d for p in source.pages() for d in dictionary_sources(source, p)}
                copies = set()
                for page in output.pages():
                    sources = dictionary_sources(output, page)
                    self.assertEqual(len(sources), 1, page)
                    copy = sources[0]
                    self.assertRegex(copy, DICTIONARY_COPY)
                    self.assertNotIn(copy, old_dictionaries)
                    self.assertTrue(output.has(copy), copy)
                    self.assertEqual(output.content_type(copy), RESOURCE_DICTIONARY_TYPE)
                    resources = [t for kind, t in output.relationships(page) if kind == xpse2e.REQUIRED_RESOURCE_REL]
                    self.assertIn(copy, resources, page)
                    self.assertFalse(old_dictionaries & set(resources), page)
                    copies.add(copy)
                # One dictionary shared by every page: copied once for the whole job.
                self.assertEqual(len(copies), 1)
                # The copy holds the dictionary's brushes, keys and marks.
                old = next(iter(old_dictionaries))
                self.assertEqual([e.get("{%s}Key" % xpse2e.generator().KEY_NS) for e in source.xml(old)],
                                 [e.get("{%s}Key" % xpse2e.generator().KEY_NS) for e in output.xml(copies.pop())])

    def test_output_renders_as_before_outside_the_finer_tiles(self):
        gen = xpse2e.generator()
        boxes = [box_pixels(b) for b in gen.tile_boxes()]
        for label in self.jobs:
            with self.subTest(job=label):
                source_path = self.jobs[label][0]
                _, output, output_path = self.run_fine(label)
                folder = os.path.join(self.dir, label)
                before = xpse2e.render(source_path, os.path.join(folder, "render-in"), RESOLUTION)
                after = xpse2e.render(output_path, os.path.join(folder, "render-out"), RESOLUTION)
                xpse2e.xpstopng(output_path, os.path.join(folder, "gxps"), len(output.documents()))
                xpse2e.assert_same_rendering(self, [blank_boxes(p, boxes) for p in before],
                                             [blank_boxes(p, boxes) for p in after], label)
                for page, (b, a) in enumerate(zip(before, after), start=1):
                    for (kind, mode, _), box in zip(gen.TILE_BRUSHES, boxes):
                        diff = xpse2e.compare_images(crop(b, *box), crop(a, *box))
                        what = "%s page %d, %s %s brush" % (label, page, kind, mode)
                        if mode == "Tile" and kind in ("bw", "rgba"):
                            self.assertGreater(diff.fraction, 0.05, what + " should show finer tiles")
                        else:
                            self.assertEqual(diff.differing, 0, what + " should be unchanged")


    def test_a_dictionary_with_relative_references_still_renders_its_images_and_text(self):
        gen = xpse2e.generator()
        label = "dictionary-relative"
        source, output, output_path = self.run_fine(label)
        old = dictionary_sources(source, source.pages()[0])[0]
        copy = dictionary_sources(output, output.pages()[0])[0]
        old_references = part_references(source, old)
        self.assertEqual(len([r for _, r in old_references if not r.startswith("/")]), 2,
                         "the job's dictionary names a tile and a font relatively")
        # The copy names the same parts by their absolute names, and the output has them.
        new_references = part_references(output, copy)
        self.assertEqual([a for a, _ in new_references], [a for a, _ in old_references])
        for (_, reference), (_, written) in zip(old_references, new_references):
            self.assertEqual(written, xpse2e.resolve(old, reference))
            self.assertTrue(output.has(written), written)
        self.assertEqual(xpse2e.render_messages(output_path), [])

        folder = os.path.join(self.dir, label)
        before = xpse2e.render(self.jobs[label][0], os.path.join(folder, "render-in"), RESOLUTION)
        after = xpse2e.render(output_path, os.path.join(folder, "render-out"), RESOLUTION)
        text_box = box_pixels(gen.DICTIONARY_TEXT_BOX)
        boxes = [box_pixels(b) for b in gen.tile_boxes()]
        page_tile, dictionary_tile = (boxes[i] for i, (kind, mode, where) in enumerate(gen.TILE_BRUSHES)
                                      if kind == "bw" and mode == "Tile")
        for page, (b, a) in enumerate(zip(before, after), start=1):
            what = "page %d" % page
            # The dictionary's text: drawn in the input, the same in the output.
            text_in = crop(b, *text_box)
            dark = sum(1 for y in range(text_in.height) for x in range(text_in.width)
                       if max(text_in.pixel(x, y)) < 64)
            self.assertGreater(dark, 50, what + ": the input draws the dictionary's text")
            self.assertEqual(xpse2e.compare_images(text_in, crop(a, *text_box)).differing, 0,
                             what + ": the dictionary's text")
            # The dictionary's tiled brush over the 1-bit tile renders as the page's own
            # brush over that tile does: finer in the output, as before in the input.
            for image, state in ((b, "input"), (a, "output")):
                diff = xpse2e.compare_images(crop(image, *page_tile), crop(image, *dictionary_tile))
                self.assertEqual(diff.differing, 0, "%s: the dictionary's tile in the %s" % (what, state))
            self.assertGreater(xpse2e.compare_images(crop(b, *dictionary_tile), crop(a, *dictionary_tile)).fraction,
                               0.05, what + ": the dictionary's tile is finer")


class PatternPassThroughTest(unittest.TestCase):
    """"Coarse", or no setting at all: every page comes out as it went in."""

    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        cls.job = xpse2e.generate(os.path.join(cls.dir, "tiles.xps"), pages=3, tiles=True, lines=3,
                                  core_properties=True, thumbnails=True, document_structure=True,
                                  restricted_font=True)
        cls.expected = xpse2e.render(cls.job, os.path.join(cls.dir, "render-in"), RESOLUTION)

    def check_unchanged(self, tag, job_ticket):
        xpse2e.require_filters(self, ["pattern"])
        folder = os.path.join(self.dir, tag)
        os.makedirs(folder, exist_ok=True)
        run = xpse2e.run_xpspipe(self.job, os.path.join(folder, "out.xps"), filters=["pattern"],
                                 job_ticket=job_ticket)
        xpse2e.assert_succeeded(self, run)
        source = xpse2e.Package(self.job)
        output = xpse2e.assert_well_formed_package(self, run.output)
        self.assertEqual(len(output.pages()), len(source.pages()))
        for before, after in zip(source.pages(), output.pages()):
            self.assertEqual(output.read(after), source.read(before), after)
            for d in dictionary_sources(source, before):
                self.assertEqual(output.read(d), source.read(d), d)
        self.assertFalse([n for n in output.names() if DICTIONARY_COPY.match(n)])
        xpse2e.assert_document_parts_kept(self, source, output, run)
        actual = xpse2e.render(run.output, os.path.join(folder, "render"), RESOLUTION)
        xpse2e.assert_same_rendering(self, self.expected, actual, tag, channel_tolerance=0, max_fraction=0)

    def test_coarse_passes_the_job_unchanged(self):
        self.check_unchanged("coarse", xpse2e.write_ticket(os.path.join(self.dir, "coarse.xml"), COARSE))

    def test_no_setting_passes_the_job_unchanged(self):
        self.check_unchanged("none", None)

    def test_another_option_text_passes_the_job_unchanged(self):
        # Options compare exactly: "fine" is not "Fine".
        ticket = xpse2e.write_ticket(os.path.join(self.dir, "lower.xml"), [(PATTERN, "zodm:fine")])
        self.check_unchanged("lower-case", ticket)


if __name__ == "__main__":
    xpse2e.main()
