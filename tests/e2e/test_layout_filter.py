"""The layout filter through the real host, with job tickets that name the paper keywords:
jobs that pass unchanged without them, N-up sheets filled in order and closed by a tray
change or by the end of a document, booklets of spreads in booklet order with their blank
pages and covers, a blank back cover, a poster, pages fitted onto larger paper and scaled
by hand, and the real documents of the corpus at 2in1 and as booklets. The sheets are
rendered with mutool and checked by locating each page's colour (sheet_check)."""

import os
import re
import unittest

import sheet_check
import xpse2e

LETTER = (816, 1056)
A4 = (793.6, 1122.4)
# Paper in 1/100 mm with the device's name of it; 600 dpi, margins of 100 dots (16 units).
PAPERS = {"Letter": (21590, 27940, "psk:NorthAmericaLetter"), "A4": (21000, 29700, "psk:ISOA4"),
          "A3": (29700, 42000, "psk:ISOA3")}
MARGIN = 16
RESOLUTION = 24


def paper_feature(keyword, name):
    width, height, device = PAPERS[name]
    dots = (width * 600 // 2540, height * 600 // 2540)
    numbers = (("Width", width), ("Height", height), ("WidthDot", dots[0]), ("HeightDot", dots[1]),
               ("PrintableWidthDot", dots[0] - 200), ("PrintableHeightDot", dots[1] - 200),
               ("MarginDotX", 100), ("MarginDotY", 100))
    props = "".join('<psf:ScoredProperty name="zodm:%s%s"><psf:Value xsi:type="xsd:integer">%d'
                    '</psf:Value></psf:ScoredProperty>' % (keyword, suffix, value)
                    for suffix, value in numbers)
    props += ('<psf:ScoredProperty name="zodm:ZODevicePrintTicketName"><psf:Value '
              'xsi:type="xsd:QName">%s</psf:Value></psf:ScoredProperty>' % device)
    return '<psf:Feature name="zodm:%s"><psf:Option name="zodm:%s">%s</psf:Option></psf:Feature>' % (
        keyword, name, props)


def feature(name, option, *subs):
    prefix = "" if ":" in name else "zodm:"
    option_prefix = "" if ":" in option else "zodm:"
    return '<psf:Feature name="%s%s"><psf:Option name="%s%s"/>%s</psf:Feature>' % (
        prefix, name, option_prefix, option, "".join(subs))


def scale(percent):
    return ('<psf:Feature name="zodm:PageZOdmScaling"><psf:Option name="zodm:Manual">'
            '<psf:ScoredProperty name="zodm:Ref"><psf:Value xsi:type="xsd:integer">%d</psf:Value>'
            '</psf:ScoredProperty></psf:Option></psf:Feature>' % percent)


def cover(side, mode, tray):
    return feature("JobZOdm%sCover" % side, "ON", feature("JobZOdm%sCoverMode" % side, mode),
                   feature("JobZOdm%sCoverTray" % side, tray))


def nup(kind):
    return feature("PageZOdmNin1", "ON", feature("PageZOdmNin1Type", kind))


def ticket(*features, paper_in="Letter", paper_out="Letter", keywords=True):
    """A job ticket with the three paper keywords (unless keywords is false) and features."""
    body = ""
    if keywords:
        body = (paper_feature("PageZOdmPaperSize", paper_in) +
                paper_feature("PageZOdmOutputPaperSize", paper_out) +
                feature("PageZOdmPaperOrientation", "Portrait"))
    return ('<?xml version="1.0" encoding="utf-8"?>\n<psf:PrintTicket xmlns:psf="%s" xmlns:psk="%s" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:zodm="%s" xmlns:zo="%s" version="1">'
            '%s%s</psf:PrintTicket>\n' % (xpse2e.generator().PSF_NS, xpse2e.generator().PSK_NS,
                                           xpse2e.generator().ZODM_NS, xpse2e.generator().ZO_NS, body,
                                           "".join(features))).encode("utf-8")


def printable(size):
    return (MARGIN, MARGIN, size[0] - 2 * MARGIN, size[1] - 2 * MARGIN)


def colours(numbers):
    return {n: xpse2e.generator().page_colour(n) for n in numbers}


def halves(image):
    """The left and right halves of a spread, inside its printable area."""
    inset = int(MARGIN * RESOLUTION / 96.0) + 2
    middle = image.width // 2
    return (xpse2e.Box(inset, inset, middle - 2, image.height - inset, 0),
            xpse2e.Box(middle + 2, inset, image.width - inset, image.height - inset, 0))


def two_up_sheets(pages):
    """The (left, right) halves of each sheet of a 2in1 job of upright pages (numbers from 1,
    None for a half without a page)."""
    return [(n, n + 1 if n + 1 <= pages else None) for n in range(1, pages + 1, 2)]


def booklet_spreads(pages):
    """The (left, right) halves of each spread of a booklet of the pages without covers,
    bound on the left (numbers from 1, None for a blank). The pages, padded with blanks to
    a multiple of 4, are paired from the outside in: (1, N), (2, N - 1), ...; a front side
    (the first spread of each sheet) shows its pair the other way round."""
    total = -(-pages // 4) * 4
    spreads = []
    for k in range(total // 2):
        pair = tuple(n if n <= pages else None for n in (k + 1, total - k))
        spreads.append(pair[::-1] if k % 2 == 0 else pair)
    return spreads


def run_through_layout(job, folder, job_ticket):
    """Runs the job through the layout filter with the ticket (bytes), in folder (made when
    missing): the run and, when it succeeded, the renders of its pages (else None). Asserts
    nothing, so that runs can go on side by side."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "ticket.xml")
    with open(path, "wb") as f:
        f.write(job_ticket)
    run = xpse2e.run_xpspipe(job, os.path.join(folder, "out.xps"), filters=["layout"],
                             job_ticket=path)
    renders = None
    if run.returncode == xpse2e.EXIT_OK:
        renders = xpse2e.render(run.output, os.path.join(folder, "render"), RESOLUTION)
    return run, renders


class LayoutTestCase(unittest.TestCase):
    """Tests of the layout filter: skipped when the build makes no xpslayout; a work folder
    for the class."""

    @classmethod
    def setUpClass(cls):
        if "layout" not in xpse2e.CONFIG.filters:
            raise unittest.SkipTest("the build makes no xpslayout")
        cls.dir = xpse2e.class_work_dir(cls)

    def job(self, name, **options):
        return xpse2e.generate(os.path.join(self.dir, name + ".xps"), **options)

    def run_layout(self, name, job, job_ticket):
        """Runs the job through the layout filter with the ticket; (run, package, renders)."""
        run, renders = run_through_layout(job, os.path.join(self.dir, name), job_ticket)
        xpse2e.assert_succeeded(self, run)
        package = xpse2e.assert_well_formed_package(self, run.output)
        return run, package, renders


class LayoutFilterTest(LayoutTestCase):

    def assert_spread(self, image, left, right, what):
        """The spread holds page left on its left half and page right on its right half;
        None for a blank half."""
        boxes = halves(image)
        for number, box, side in ((left, boxes[0], "left"), (right, boxes[1], "right")):
            if number is None:
                self.assertEqual(sheet_check.ink_pixels(image, box), 0, "%s: %s half not blank" % (what, side))
                continue
            found = sheet_check.locate_colours(image, colours([number]))[number]
            self.assertIsNotNone(found, "%s: page %d not found" % (what, number))
            self.assertTrue(box.left <= found.centre[0] < box.right,
                            "%s: page %d not on the %s half: %s" % (what, number, side, found))

    def test_a_ticket_without_the_paper_keywords_leaves_the_job_alone(self):
        job = self.job("plain", pages=3)
        run, package, _ = self.run_layout("plain", job, ticket(nup("2in1"), keywords=False))
        source = xpse2e.Package(job)
        self.assertEqual(package.pages(), source.pages())
        for page in source.pages():
            self.assertEqual(package.read(page), source.read(page), page)

    def test_ten_pages_at_4in1(self):
        _, _, sheets = self.run_layout("4in1", self.job("ten", pages=10), ticket(nup("4in1")))
        layout = sheet_check.nup_layout("4in1", "UpperLeft_Rows", LETTER, printable(LETTER))
        sheet_check.check_nup_sheets(self, sheets, layout, 10, RESOLUTION)

    def test_another_tray_starts_a_sheet(self):
        page_ticket = xpse2e.generator().print_ticket([("zodm:PageZOdmInputTray", "zodm:TRAY2")])
        job = self.job("tray", pages=3, page_ticket=page_ticket, page_ticket_pages=(3,))
        _, package, sheets = self.run_layout("tray", job, ticket(nup("2in1")))
        layout = sheet_check.nup_layout("2in1", "LeftToRight", LETTER, printable(LETTER))
        self.assertEqual(len(sheets), 2)
        sheet_check.check_nup_sheets(self, sheets[:1], layout, 2, RESOLUTION)
        sheet_check.check_nup_sheets(self, sheets[1:], layout, 1, RESOLUTION, first_page=3)
        self.assertIn(b"TRAY2", package.print_ticket(package.pages()[1]) or b"")

    def test_two_documents_keep_their_own_sheets(self):
        job = self.job("two", pages=6, documents=2)
        _, package, sheets = self.run_layout("two", job, ticket(nup("2in1")))
        self.assertEqual([len(package.pages(d)) for d in package.documents()], [2, 2])
        layout = sheet_check.nup_layout("2in1", "LeftToRight", LETTER, printable(LETTER))
        sheet_check.check_nup_sheets(self, sheets[:2], layout, 3, RESOLUTION)
        sheet_check.check_nup_sheets(self, sheets[2:], layout, 3, RESOLUTION, first_page=4)

    def test_a_five_page_booklet(self):
        job = self.job("booklet5", pages=5)
        _, package, spreads = self.run_layout(
            "booklet5", job,
            ticket(feature("psk:JobDuplexAllDocumentsContiguously", "psk:OneSided"),
                   feature("PageZOdmDuplexType", "Booklet")))
        self.assertEqual(len(package.documents()), 1)
        self.assertEqual(len(spreads), 4)
        # Booklet order 1..5 and three blanks: (1, b), (2, b), (3, b), (4, 5); bound on the
        # left, a front side shows its pair the other way round.
        for image, (left, right), n in zip(spreads, ((None, 1), (2, None), (None, 3), (4, 5)),
                                           range(1, 5)):
            self.assertEqual((image.width, image.height),
                             (round(LETTER[1] * RESOLUTION / 96.0), round(LETTER[0] * RESOLUTION / 96.0)))
            self.assert_spread(image, left, right, "spread %d" % n)
        job_ticket = package.print_ticket(package.sequence())
        self.assertIn(b'name="psk:TwoSidedShortEdge"', job_ticket)
        self.assertNotIn(b"psk:OneSided", job_ticket)

    def test_a_booklet_with_a_blank_front_cover(self):
        job = self.job("booklet-cover", pages=4)
        _, package, spreads = self.run_layout(
            "booklet-cover", job,
            ticket(feature("PageZOdmDuplexType", "Booklet"), cover("Front", "Blank", "TRAY2")))
        # b b 1 2 3 4 b b: the cover sheet blank on both sides, then (4 | 1) and (2 | 3).
        self.assertEqual(len(spreads), 4)
        for image, (left, right), n in zip(spreads, ((None, None), (None, None), (4, 1), (2, 3)),
                                           range(1, 5)):
            self.assert_spread(image, left, right, "spread %d" % n)
        for index, page in enumerate(package.pages()):
            self.assertEqual(b"zo:TRAY2" in (package.print_ticket(page) or b""), index < 2, page)

    def test_a_blank_back_cover_follows_the_last_page(self):
        job = self.job("back", pages=3)
        _, package, pages = self.run_layout("back", job, ticket(cover("Back", "Blank", "TRAY2")))
        self.assertEqual(len(pages), 4)
        for n, image in enumerate(pages[:3], 1):
            self.assertIsNotNone(sheet_check.locate_colours(image, colours([n]))[n])
        whole = xpse2e.Box(0, 0, pages[3].width, pages[3].height, 0)
        self.assertEqual(sheet_check.ink_pixels(pages[3], whole), 0)
        blank_ticket = package.print_ticket(package.pages()[3])
        self.assertIn(b"zo:BlankPage", blank_ticket)
        self.assertIn(b"zo:TRAY2", blank_ticket)

    def test_a_poster_of_two_by_two(self):
        _, _, tiles = self.run_layout("poster", self.job("poster", pages=1), ticket(nup("Poster22")))
        self.assertEqual(len(tiles), 4)
        marks = xpse2e.generator().CORNER_COLOURS
        # Each tile shows one corner of the page, enlarged, in that corner of the tile.
        for tile, corner in zip(tiles, ("top_left", "top_right", "bottom_left", "bottom_right")):
            found = sheet_check.locate_colours(tile, marks)
            for name, box in found.items():
                if name != corner:
                    self.assertIsNone(box, "%s on the tile of %s" % (name, corner))
            box = found[corner]
            self.assertIsNotNone(box, corner)
            right, lower = box.centre[0] > tile.width / 2, box.centre[1] > tile.height / 2
            self.assertEqual((right, lower), (corner.endswith("right"), corner.startswith("bottom")))
            self.assertIsNotNone(sheet_check.locate_colours(tile, colours([1]))[1])

    def test_a4_pages_fitted_onto_a3(self):
        job = self.job("a4", pages=1, page_size=A4)
        _, package, sheets = self.run_layout("a3", job, ticket(paper_in="A4", paper_out="A3"))
        root = package.xml(package.pages()[0])
        self.assertEqual((root.get("Width"), root.get("Height")), ("1122.400000", "1587.360000"))
        # The A4 printable area scaled by the smaller ratio of the printable areas, centred.
        fit = min(1090.4 / 761.6, 1555.36 / 1090.4)
        width = 761.6 * fit
        expected = sheet_check.to_pixels((16 + (1090.4 - width) / 2, 16, width, 1090.4 * fit), RESOLUTION)
        found = sheet_check.locate_colours(sheets[0], colours([1]))[1]
        for a, b in zip((found.left, found.top, found.right, found.bottom),
                        (expected.left, expected.top, expected.right, expected.bottom)):
            self.assertLessEqual(abs(a - b), 2, "%s against %s" % (found, expected))

    def test_a_manual_200_percent_scale(self):
        _, _, pages = self.run_layout("scale", self.job("scale", pages=1), ticket(scale(200)))
        image = pages[0]
        # The page's upper-left quarter fills the printable area: only the top-left mark shows.
        area = sheet_check.to_pixels(printable(LETTER), RESOLUTION)
        found = sheet_check.locate_colours(image, colours([1]))[1]
        for a, b in zip((found.left, found.top, found.right, found.bottom),
                        (area.left, area.top, area.right, area.bottom)):
            self.assertLessEqual(abs(a - b), 2, "%s against %s" % (found, area))
        marks = sheet_check.locate_colours(image, xpse2e.generator().CORNER_COLOURS)
        self.assertIsNotNone(marks["top_left"])
        # The mark, 32 units inside the printable area on the page, is 64 units on the sheet.
        self.assertLessEqual(abs(marks["top_left"].width - 64 * RESOLUTION / 96.0), 2)
        for corner in ("top_right", "bottom_right", "bottom_left"):
            self.assertIsNone(marks[corner], corner)


class CorpusLayoutTest(unittest.TestCase):
    """Real documents at 2in1 and as booklets: every page on a sheet, every sheet renders."""

    def test_corpus_at_2in1_and_as_a_booklet(self):
        if "layout" not in xpse2e.CONFIG.filters:
            self.skipTest("the build makes no xpslayout")
        packages = xpse2e.CONFIG.corpus_files("real")
        folder = xpse2e.work_dir(self)
        tickets = {"2in1": (ticket(nup("2in1")), 2),
                   "booklet": (ticket(feature("PageZOdmDuplexType", "Booklet")), 4)}

        def run(item):
            path, (name, (job_ticket, per_sheet)) = item
            # A folder per run: each run checks that it leaves nothing beside its output.
            result, renders = run_through_layout(
                path, os.path.join(folder, "%s-%s" % (os.path.basename(path), name)), job_ticket)
            return path, name, per_sheet, result, renders

        items = [(p, t) for p in packages for t in tickets.items()]
        for path, name, per_sheet, result, renders in xpse2e.parallel_map(run, items):
            with self.subTest(package=os.path.basename(path), layout=name):
                xpse2e.assert_succeeded(self, result)
                source = xpse2e.Package(path)
                package = xpse2e.assert_well_formed_package(self, result.output)
                pages = len(source.pages())
                sheets = -(-pages // 2) if name == "2in1" else -(-pages // 4) * 2
                self.assertEqual(len(renders), sheets)
                # Every page of the job is drawn on a sheet: its body is in a sheet's markup,
                # and the sheet's half that holds it has ink.
                placed = sum(len(re.findall(rb"<Canvas RenderTransform=", package.read(p)))
                             for p in package.pages())
                self.assertGreaterEqual(placed, pages)
                # Each page has ink in its half of its sheet; a half without a page has none.
                expected = two_up_sheets(pages) if name == "2in1" else booklet_spreads(pages)
                self.assertEqual(len(expected), sheets)
                for index, (sheet, numbers) in enumerate(zip(renders, expected), 1):
                    for half, number in zip(halves(sheet), numbers):
                        ink = sheet_check.ink_pixels(sheet, half)
                        if number is None:
                            self.assertEqual(ink, 0, "sheet %d: ink where no page is" % index)
                        else:
                            self.assertGreater(ink, 0, "page %d is missing from sheet %d" % (number, index))


if __name__ == "__main__":
    xpse2e.main()
