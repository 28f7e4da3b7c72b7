"""The sample generator makes packages that renderers read as intended: the checks of the
other tests rely on its colours, marks, fonts and images."""

import os
import struct
import subprocess
import sys
import unittest
import zipfile

import xpse2e


def png_header(data):
    """(bit depth, colour type) of a PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    return struct.unpack(">BB", data[24:26])


class GeneratorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        cls.gen = xpse2e.generator()

    def make(self, name, **options):
        return xpse2e.generate(os.path.join(self.dir, name), **options)

    def test_pages_show_their_colour_and_corner_marks(self):
        path = self.make("plain.xps", pages=3)
        pages = xpse2e.render(path, os.path.join(self.dir, "plain"))
        self.assertEqual(len(pages), 3)
        width, height = self.gen.DEFAULT_PAGE_SIZE
        scale = xpse2e.DEFAULT_RESOLUTION / 96.0
        mark = self.gen.CORNER_MARK_SIZE * scale
        expected_corners = {
            "top_left": (0, 0), "top_right": (width * scale - mark, 0),
            "bottom_right": (width * scale - mark, height * scale - mark), "bottom_left": (0, height * scale - mark),
        }
        for n, page in enumerate(pages, 1):
            with self.subTest(page=n):
                background = xpse2e.find_colour_box(page, self.gen.page_colour(n))
                self.assertIsNotNone(background)
                self.assertGreater(background.pixels, page.width * page.height // 2)
                for corner, (x, y) in expected_corners.items():
                    box = xpse2e.find_colour_box(page, self.gen.CORNER_COLOURS[corner])
                    self.assertIsNotNone(box, corner)
                    self.assertLessEqual(abs(box.left - x), 1, corner)
                    self.assertLessEqual(abs(box.top - y), 1, corner)
                    self.assertLessEqual(abs(box.width - mark), 1, corner)

    def test_variants_render_the_same_pictures(self):
        base = dict(pages=2, tiles=True, lines=3)
        reference = xpse2e.render(self.make("reference.xps", **base), os.path.join(self.dir, "reference"))
        ticket = self.gen.print_ticket([("psk:PageOrientation", "psk:Portrait")])
        variants = [
            ("obfuscated font", dict(obfuscate_font=True)),
            ("relative references", dict(relative=True)),
            ("tickets at every level", dict(job_ticket=ticket, document_ticket=ticket, page_ticket=ticket)),
        ]
        for label, options in variants:
            with self.subTest(label):
                name = label.replace(" ", "-")
                pages = xpse2e.render(self.make(name + ".xps", **base, **options), os.path.join(self.dir, name))
                xpse2e.assert_same_rendering(self, reference, pages, label, channel_tolerance=0, max_fraction=0)

    def test_text_is_drawn_from_the_embedded_font(self):
        with_text = xpse2e.render(self.make("text.xps", pages=1, lines=50), os.path.join(self.dir, "text"))[0]
        without = xpse2e.render(self.make("notext.xps", pages=1), os.path.join(self.dir, "notext"))[0]
        diff = xpse2e.compare_images(with_text, without)
        self.assertGreater(diff.differing, 1000, "50 lines of text changed almost nothing")
        messages = xpse2e.render_messages(self.make("obf.xps", pages=1, obfuscate_font=True))
        self.assertEqual(messages, [])

    def test_tile_images_have_the_pixel_layouts_the_pattern_filter_tells_apart(self):
        package = xpse2e.Package(self.make("tiles.xps", pages=1, tiles=True))
        layouts = {kind: png_header(package.read("/Resources/Images/Tile-%s.png" % kind))
                   for kind in ("bw", "rgba", "rgb")}
        self.assertEqual(layouts, {"bw": (1, 3), "rgba": (8, 6), "rgb": (8, 2)})
        page = package.read(package.pages()[0]).decode()
        self.assertEqual(page.count('TileMode="Tile"'), 3)  # the fourth lives in the dictionary
        self.assertIn('TileMode="Tile"', package.read("/Resources/Marks.dict").decode())

    def test_resources_are_required_by_the_pages_that_use_them(self):
        package = xpse2e.Package(self.make("res.xps", pages=12, image_every=10, tiles=True))
        for n, page in enumerate(package.pages(), 1):
            with self.subTest(page=n):
                required = {t for kind, t in package.relationships(page) if kind == xpse2e.REQUIRED_RESOURCE_REL}
                markup = package.read(page).decode()
                self.assertEqual("/Resources/Images/Picture.png" in required, n in (1, 11))
                self.assertEqual("Picture.png" in markup, n in (1, 11))
                for target in required:
                    self.assertTrue(package.has(target), target)

    def test_output_is_deterministic_and_well_formed(self):
        options = dict(pages=4, documents=2, tiles=True, obfuscate_font=True,
                       job_ticket=self.gen.print_ticket([("zodm:JobZOdmPrintQualityPattern", "zodm:Fine")]))
        first, second = self.make("a.xps", **options), self.make("b.xps", **options)
        with open(first, "rb") as a, open(second, "rb") as b:
            self.assertEqual(a.read(), b.read())
        xpse2e.assert_well_formed_package(self, first)
        with zipfile.ZipFile(first) as z:
            self.assertEqual({i.date_time for i in z.infolist()}, {self.gen.FIXED_ZIP_TIME})
        package = xpse2e.Package(first)
        self.assertEqual([len(package.pages(d)) for d in package.documents()], [2, 2])
        self.assertIn(b"zodm:Fine", package.print_ticket(package.sequence()))

    def test_tickets_go_on_the_pages_and_documents_listed(self):
        ticket = self.gen.print_ticket([("psk:PageOrientation", "psk:Portrait")])
        package = xpse2e.Package(self.make("listed.xps", pages=4, documents=3, document_ticket=ticket,
                                           document_ticket_documents=(2,), page_ticket=ticket,
                                           page_ticket_pages=(1, 4)))
        self.assertEqual([package.print_ticket(d) is not None for d in package.documents()],
                         [False, True, False])
        self.assertEqual([package.print_ticket(p) is not None for p in package.pages()],
                         [True, False, False, True])
        everywhere = xpse2e.Package(self.make("everywhere.xps", pages=2, documents=2, document_ticket=ticket))
        self.assertEqual([everywhere.print_ticket(d) for d in everywhere.documents()], [ticket, ticket])

    def test_a_large_job_is_streamed(self):
        path = os.path.join(self.dir, "large.xps")
        result = subprocess.run(
            ["/usr/bin/time", "-f", "%M", sys.executable,
             os.path.join(xpse2e.config().tools_dir, "make_sample_xps.py"), path,
             "--pages", "3000", "--lines", "50", "--image-every", "10"], capture_output=True, check=True)
        peak_kib = int(result.stderr.decode().split()[-1])
        self.assertLess(peak_kib, 64 * 1024, "the generator holds the package in memory")
        self.assertEqual(len(xpse2e.Package(path).pages()), 3000)


if __name__ == "__main__":
    xpse2e.main()
