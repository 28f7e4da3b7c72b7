"""The layout filter's sheets through the real host: a test filter library
(tests/filter/filters/layout/test_filter, its sheet filter) makes every page of a job a
source page on Letter paper with a printable area inset by MARGIN, and lays the pages on
N-up sheets (2in1 to 16in1, in every order, Portrait and Landscape jobs) or over a poster
of 2 x 2 tiles. The sheets are rendered with mutool and checked with sheet_check: each
page of a 16-page job in the cell its place and the order give it, centred, all pages at
one size, upright, empty cells blank; every sheet of a job in the orientation of the
first. The poster's tiles put back together are the page, enlarged."""

import os
import unittest

import sheet_check
import xpse2e

# What the test filter library does (see its source).
MARGIN = 24
LETTER = (816, 1056)
PAGES = 16
NIN1_TYPES = ("2in1", "4in1", "6in1", "9in1", "16in1", "Poster22", "Poster33", "Poster44")
BORDERS = {None: 0, "Frame": 1, "Line": 2}

CASES = (
    [("2in1", order, True) for order in ("LeftToRight", "RightToLeft", "TopToBottom")] +
    [("2in1", order, False) for order in ("TopToBottom", "BottomToTop", "RightToLeft")] +
    [(t, order, portrait)
     for t, orientations in (("4in1", (True,)), ("6in1", (True, False)), ("9in1", (True,)),
                             ("16in1", (True,)))
     for portrait in orientations
     for order in ("UpperLeft_Rows", "UpperLeft_Columns", "UpperRight_Rows", "UpperRight_Columns")])


def class_id(nin1_type, order, portrait, border=None, margin_line=False):
    """The test filter's class ID for a layout."""
    return "{0F0F0003-%04X-%04X-80%02X-%02X%02X00000000}" % (
        NIN1_TYPES.index(nin1_type), sheet_check.ORDERS.index(order), 1 if portrait else 0,
        BORDERS[border], 1 if margin_line else 0)


def paper(portrait):
    return LETTER if portrait else (LETTER[1], LETTER[0])


def printable(portrait):
    w, h = paper(portrait)
    return (MARGIN, MARGIN, w - 2 * MARGIN, h - 2 * MARGIN)


class SheetsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.library = xpse2e.test_filter_library()
        cls.dir = xpse2e.class_work_dir(cls)
        cls.jobs = {portrait: xpse2e.generate(os.path.join(cls.dir, "job-%d.xps" % portrait),
                                              pages=PAGES, page_size=paper(portrait))
                    for portrait in (True, False)}

    def run_case(self, case):
        """Runs one layout through the host and renders its sheets; (run, sheets, layout,
        resolution) or (run, None, ...) when the run failed."""
        nin1_type, order, portrait = case
        name = "%s-%s-%s" % (nin1_type, order, "portrait" if portrait else "landscape")
        folder = os.path.join(self.dir, name)
        os.makedirs(folder)
        layout = sheet_check.nup_layout(nin1_type, order, paper(portrait), printable(portrait))
        run = xpse2e.run_xpspipe(self.jobs[portrait], os.path.join(folder, "out.xps"),
                                 filters=[self.library + "@" + class_id(*case)])
        resolution = layout.resolution()
        sheets = None
        if run.returncode == xpse2e.EXIT_OK:
            sheets = xpse2e.render(run.output, os.path.join(folder, "render"), resolution)
        return run, sheets, layout, resolution

    def test_every_page_sits_in_its_cell_in_every_order(self):
        for case, (run, sheets, layout, resolution) in zip(CASES, xpse2e.parallel_map(self.run_case, CASES)):
            nin1_type, order, portrait = case
            with self.subTest(type=nin1_type, order=order, portrait=portrait):
                xpse2e.assert_succeeded(self, run)
                sheet_check.check_nup_sheets(self, sheets, layout, PAGES, resolution)
                # Every sheet in the orientation of the first: the paper, turned for 2in1
                # and 6in1 (checked against the layout's sheet size above).
                package = xpse2e.Package(run.output)
                for page in package.pages():
                    root = package.xml(page)
                    self.assertEqual((float(root.get("Width")), float(root.get("Height"))),
                                     layout.sheet_size, page)

    def test_borders_frame_or_line_the_cells(self):
        # A 4in1 job of 16 pages: four sheets with their borders.
        for border in ("Frame", "Line"):
            with self.subTest(border=border):
                folder = os.path.join(self.dir, "border-" + border)
                os.makedirs(folder)
                run = xpse2e.run_xpspipe(
                    self.jobs[True], os.path.join(folder, "out.xps"),
                    filters=[self.library + "@" + class_id("4in1", "UpperLeft_Rows", True, border)])
                xpse2e.assert_succeeded(self, run)
                package = xpse2e.assert_well_formed_package(self, run.output)
                pages = package.pages()
                self.assertEqual(len(pages), 4)
                paths = [e for e in package.xml(pages[0]).iter() if xpse2e.local(e.tag) == "Path"
                         and e.get("Stroke") == "#000000"]
                self.assertEqual(len(paths), 1)
                segments = paths[0].get("Data").count("M ")
                self.assertEqual(segments, 12 if border == "Frame" else 4)

    def test_a_poster_is_the_page_enlarged_over_its_tiles(self):
        folder = xpse2e.work_dir(self)
        job = xpse2e.generate(os.path.join(folder, "one.xps"), pages=1, page_size=LETTER)
        run = xpse2e.run_xpspipe(job, os.path.join(folder, "out.xps"),
                                 filters=[self.library + "@" + class_id("Poster22", "LeftToRight", True,
                                                                       margin_line=True)])
        xpse2e.assert_succeeded(self, run)
        package = xpse2e.assert_well_formed_package(self, run.output)
        self.assertEqual(len(package.pages()), 4)
        for page in package.pages():
            root = package.xml(page)
            self.assertEqual((root.get("Width"), root.get("Height")), ("816.000000", "1056.000000"))
            lines = [e for e in root if xpse2e.local(e.tag) == "Path"]
            self.assertEqual(len(lines), 1, "the margin line")
            self.assertEqual(lines[0].get("StrokeDashArray"), "2.400000 4.800000")
        # The printable areas of the tiles, row by row, put together: the page's printable
        # area, twice as large.
        resolution = 48
        tiles = xpse2e.render(run.output, os.path.join(folder, "tiles"), resolution)
        source = xpse2e.render(job, os.path.join(folder, "source"), 2 * resolution)
        area = sheet_check.to_pixels(printable(True), resolution)
        put_together = xpse2e.join_images(
            [[xpse2e.crop(t, area.left, area.top, area.right, area.bottom) for t in tiles[row * 2:row * 2 + 2]]
             for row in range(2)])
        whole = sheet_check.to_pixels(printable(True), 2 * resolution)
        expected = xpse2e.crop(source[0], whole.left, whole.top, whole.right, whole.bottom)
        # The edges between the tiles are drawn at the tiles' clip: allow them a little.
        xpse2e.assert_same_rendering(self, [expected], [put_together], "poster", max_fraction=0.01)
        # Each tile holds the one corner mark of its corner of the page.
        corners = xpse2e.generator().CORNER_COLOURS
        for tile, corner in zip(tiles, ("top_left", "top_right", "bottom_left", "bottom_right")):
            found = sheet_check.locate_colours(tile, corners)
            self.assertEqual([c for c, box in found.items() if box is not None], [corner])


if __name__ == "__main__":
    xpse2e.main()
