"""The layout filter's source page object through the real host: a test filter library
(tests/filter/filters/layout/test_filter) makes every page of a job a source page on
Letter paper with a printable area inset by MARGIN on every side, clips it to that area
and rewrites it in place. Each page keeps its part name, its resources and its own
ticket, and renders as the input does inside the printable area and blank outside it.
With a ticket change, every page gets a ticket, also those that had none: the filter
names the part of the changed ticket as it named the empty one it started from, which
the host allows for a part never sent."""

import os
import re
import unittest

import xpse2e

# What the test filter library does (see its source).
IN_PLACE = "{0F0F0002-0000-4000-8000-000000000001}"
MARKED_BLANK = "{0F0F0002-0000-4000-8000-000000000002}"
MARGIN = 24
PAPER = (816, 1056)
# Fine enough to see a band of MARGIN units (9 pixels at 36 dpi).
RESOLUTION = 36
SCALE = RESOLUTION / 96.0
TICKET_NAME = re.compile(r"/ZOLayout_PT_\d+_\d+_\d+\.xml$")
PAGE_TICKET = [("psk:PageOutputColor", "psk:Color")]


def resources(package, page):
    return sorted(t for k, t in package.relationships(page) if k == xpse2e.REQUIRED_RESOURCE_REL)


def printable_pixels():
    """The printable area in pixels, one pixel inside its edges (anti-aliasing)."""
    inset = int(MARGIN * SCALE) + 1
    width, height = int(PAPER[0] * SCALE), int(PAPER[1] * SCALE)
    return inset, inset, width - inset, height - inset


def margin_band_pixels(image):
    """The pixels of the band outside the printable area, one pixel clear of its edge."""
    band = int(MARGIN * SCALE) - 1
    out = []
    for y in range(image.height):
        for x in range(image.width):
            if x < band or y < band or x >= image.width - band or y >= image.height - band:
                out.append(image.pixel(x, y))
    return out


class SourcePageInPlaceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.library = xpse2e.test_filter_library()
        cls.dir = xpse2e.class_work_dir(cls)
        cls.input = xpse2e.generate(os.path.join(cls.dir, "in.xps"), pages=3, lines=4,
                                    page_ticket=xpse2e.generator().print_ticket(PAGE_TICKET),
                                    page_ticket_pages=(2,))
        cls.result = xpse2e.run_xpspipe(cls.input, os.path.join(cls.dir, "out.xps"),
                                     filters=[cls.library + "@" + IN_PLACE])

    def test_pages_keep_their_parts_and_tickets(self):
        xpse2e.assert_succeeded(self, self.result)
        package = xpse2e.assert_well_formed_package(self, self.result.output)
        source = xpse2e.Package(self.input)
        self.assertEqual(package.pages(), source.pages())
        for number, page in enumerate(package.pages(), 1):
            with self.subTest(page=page):
                root = package.xml(page)
                self.assertEqual(root.get("Width"), "816.000000")
                self.assertEqual(root.get("Height"), "1056.000000")
                self.assertEqual(root.get("ContentBox"), "24.000000,24.000000,768.000000,1008.000000")
                canvases = list(root)
                self.assertEqual(len(canvases), 1)
                self.assertEqual(xpse2e.local(canvases[0].tag), "Canvas")
                self.assertEqual(canvases[0].get("Clip"),
                                 "M 24.000000,24.000000 L 792.000000,24.000000 L 792.000000,1032.000000 "
                                 "L 24.000000,1032.000000 z")
                self.assertIsNone(canvases[0].get("RenderTransform"))
                self.assertTrue(resources(source, page))
                self.assertEqual(resources(package, page), resources(source, page))
                tickets = [t for k, t in package.relationships(page) if k == xpse2e.PRINT_TICKET_REL]
                if number == 2:
                    # The page's own ticket, in a new part of the filter's naming.
                    self.assertEqual(len(tickets), 1)
                    self.assertRegex(tickets[0], TICKET_NAME)
                    self.assertIn(b"PageOutputColor", package.read(tickets[0]))
                else:
                    self.assertEqual(tickets, [])

    def test_a_ticket_change_gives_every_page_a_ticket(self):
        result = xpse2e.run_xpspipe(self.input, os.path.join(self.dir, "marked.xps"),
                                    filters=[self.library + "@" + MARKED_BLANK])
        xpse2e.assert_succeeded(self, result)
        package = xpse2e.assert_well_formed_package(self, result.output)
        self.assertEqual(package.pages(), xpse2e.Package(self.input).pages())
        names = set()
        for number, page in enumerate(package.pages(), 1):
            with self.subTest(page=page):
                tickets = [t for k, t in package.relationships(page) if k == xpse2e.PRINT_TICKET_REL]
                self.assertEqual(len(tickets), 1)
                self.assertRegex(tickets[0], TICKET_NAME)
                names.add(tickets[0])
                ticket = package.read(tickets[0])
                self.assertIn(b'name="zo:PageFilterInsertPageType"', ticket)
                self.assertIn(b'name="zo:BlankPage"', ticket)
                self.assertEqual(b"PageOutputColor" in ticket, number == 2)
        self.assertEqual(len(names), 3)
        # Only the tickets the pages name are in the package: the empty ones were replaced.
        self.assertEqual(sorted(n for n in package.names() if TICKET_NAME.search(n)), sorted(names))

    def test_pages_render_as_the_input_inside_the_printable_area(self):
        xpse2e.assert_succeeded(self, self.result)
        expected = xpse2e.render(self.input, os.path.join(self.dir, "render-in"), resolution=RESOLUTION)
        actual = xpse2e.render(self.result.output, os.path.join(self.dir, "render-out"),
                               resolution=RESOLUTION)
        self.assertEqual(len(actual), len(expected))
        left, top, right, bottom = printable_pixels()
        xpse2e.assert_same_rendering(self, [xpse2e.crop(e, left, top, right, bottom) for e in expected],
                                     [xpse2e.crop(a, left, top, right, bottom) for a in actual],
                                     "printable area")
        for number, (before, after) in enumerate(zip(expected, actual), 1):
            with self.subTest(page=number):
                # The input is coloured to its edges; the output is blank outside the area.
                self.assertTrue(any(p != (255, 255, 255) for p in margin_band_pixels(before)))
                self.assertTrue(all(min(p) >= 250 for p in margin_band_pixels(after)))
                # The corner marks are cut at the printable area: half of each is left.
                for corner, rgb in xpse2e.generator().CORNER_COLOURS.items():
                    box_in = xpse2e.find_colour_box(before, rgb)
                    box_out = xpse2e.find_colour_box(after, rgb)
                    self.assertIsNotNone(box_in, corner)
                    self.assertIsNotNone(box_out, corner)
                    self.assertAlmostEqual(box_out.width, box_in.width / 2, delta=2)
                    self.assertAlmostEqual(box_out.height, box_in.height / 2, delta=2)


if __name__ == "__main__":
    xpse2e.main()
