"""The layout filter's covers and per-page settings through the real host: a job of five
pages with no cover, or a front or back cover in each of its modes, printed one-sided or
two-sided, with a per-page settings list or without. Each output page is found in its
render by the colour of the job's page it holds (or is blank), its side is told by an
image shift that only front sides get, and its print ticket is read for what it asks of
the device. Beside it: a document that brings its own ticket lays its pages out by that
ticket's N-up, not by the job's."""

import os
import unittest

import sheet_check
import test_layout_filter as layout
import xpse2e

PAGES = 5
COVER_TRAY = "TRAY4"
# The front sides' image shift, 1000 thousandths of an inch to the right.
SHIFT = 96

# Cover ("Front", "Back" or None), its mode, duplex type, per-page list, and the pages printed:
# each output page as <page><side>[:<marks>], "b" for a blank the filter made (its side
# shows no image shift); F or B by the shift; S printed one-sided, I an inserted blank,
# T the cover's tray. The per-page list makes sheet 2 one-sided and sheets 4-5 two-sided.
# The same table as the page hook's unit test.
CASES = (
    (None, None, "Simplex", False, "1F 2F 3F 4F 5F"),
    (None, None, "Simplex", True, "1F 2F 3F 4F 5B"),
    (None, None, "Duplex", False, "1F 2B 3F 4B 5F"),
    (None, None, "Duplex", True, "1F 2F 3F 4F 5B"),

    ("Front", "Blank", "Simplex", False, "b:IT 1F 2F 3F 4F 5F"),
    ("Front", "Blank", "Simplex", True, "b:IT 1F 2F 3F 4F 5B"),
    ("Front", "Blank", "Duplex", False, "b:SIT 1F 2B 3F 4B 5F"),
    ("Front", "Blank", "Duplex", True, "b:SIT 1F 2F 3F 4F 5B"),
    ("Front", "PrintSimplex", "Simplex", False, "1F:T 2F 3F 4F 5F"),
    ("Front", "PrintSimplex", "Simplex", True, "1F:T 2F 3F 4F 5B"),
    ("Front", "PrintSimplex", "Duplex", False, "1F:ST 2F 3B 4F 5B"),
    ("Front", "PrintSimplex", "Duplex", True, "1F:ST 2F 3F 4F 5B"),
    ("Front", "PrintDuplex", "Simplex", False, "1F 2F 3F 4F 5F"),
    ("Front", "PrintDuplex", "Simplex", True, "1F 2F 3F 4F 5B"),
    ("Front", "PrintDuplex", "Duplex", False, "1F:T 2B:T 3F 4B 5F"),
    ("Front", "PrintDuplex", "Duplex", True, "1F:T 2B:T 3F 4F 5B"),

    ("Back", "Blank", "Simplex", False, "1F 2F 3F 4F 5F b:IT"),
    ("Back", "Blank", "Simplex", True, "1F 2F 3F 4F 5B b:IT"),
    ("Back", "Blank", "Duplex", False, "1F 2B 3F 4B 5F b:SIT"),
    ("Back", "Blank", "Duplex", True, "1F 2F 3F 4F 5B b:SIT"),
    ("Back", "PrintSimplex", "Simplex", False, "1F 2F 3F 4F 5F:T"),
    ("Back", "PrintSimplex", "Simplex", True, "1F 2F 3F 4F 5B:T"),
    ("Back", "PrintSimplex", "Duplex", False, "1F 2B 3F 4B b:IT 5B:T"),
    ("Back", "PrintSimplex", "Duplex", True, "1F 2F 3F 4F:S b:IT 5B:T"),
    ("Back", "PrintDuplex", "Simplex", False, "1F 2F 3F 4F 5F"),
    ("Back", "PrintDuplex", "Simplex", True, "1F 2F 3F 4F 5B"),
    ("Back", "PrintDuplex", "Duplex", False, "1F 2B 3F:S 4F:T 5B:T"),
    ("Back", "PrintDuplex", "Duplex", True, "1F 2F 3F:S 4F:T 5B:T"),
)
PER_PAGE_LIST = (("2", "PrintSimplex"), ("4-5", "PrintDuplex"))


def scored(name, value, kind):
    return ('<psf:ScoredProperty name="zodm:%s"><psf:Value xsi:type="xsd:%s">%s</psf:Value>'
            '</psf:ScoredProperty>' % (name, kind, value))


def text_feature(name, value, kind="string"):
    """A feature whose nameless option holds the value in the scored property Ref."""
    return '<psf:Feature name="zodm:%s"><psf:Option>%s</psf:Option></psf:Feature>' % (
        name, scored("Ref", value, kind))


def front_image_shift():
    lengths = (("FrontHorizontal", 1000), ("FrontVertical", 0), ("BackHorizontal", 0),
               ("BackVertical", 0))
    return layout.feature("PageZOdmImageShift", "ON") + "".join(
        text_feature("PageZOdmImageShiftLength" + name, value, "integer") for name, value in lengths)


def per_page_list(entries):
    """JobZOdmPerPageSetting ON with one list element per (pages, mode), from 1."""
    element = "JobZOdmPerPageSettingListElement%d"
    elements = [layout.feature(element % n, "ON", layout.feature((element + "Mode") % n, mode))
                for n, (_, mode) in enumerate(entries, 1)]
    texts = [text_feature((element + "PageNumberText") % n, pages)
             for n, (pages, _) in enumerate(entries, 1)]
    return layout.feature("JobZOdmPerPageSetting", "ON", *elements) + "".join(texts)


def ticket_options(data):
    """{feature: option} of the root features of a print ticket, local names."""
    if not data:
        return {}
    return {e.get("name").split(":")[-1]: next(
                (o.get("name", "").split(":")[-1] for o in e if xpse2e.local(o.tag) == "Option"), None)
            for e in xpse2e.parse_xml(data) if xpse2e.local(e.tag) == "Feature"}


class SidesTest(layout.LayoutTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.five = xpse2e.generate(os.path.join(cls.dir, "five.xps"), pages=PAGES)

    def printed(self, package, renders):
        """The output pages as the table writes them."""
        colours = layout.colours(range(1, PAGES + 1))
        margin = layout.MARGIN * layout.RESOLUTION / 96.0
        shift = SHIFT * layout.RESOLUTION / 96.0
        out = []
        for part, image in zip(package.pages(), renders):
            whole = xpse2e.Box(0, 0, image.width, image.height, 0)
            if sheet_check.ink_pixels(image, whole) == 0:
                token = "b"
            else:
                # The page's own colour covers most of the page; others show in its text.
                found = {n: box for n, box in sheet_check.locate_colours(image, colours).items() if box}
                number = max(found, key=lambda n: found[n].pixels) if found else None
                self.assertIsNotNone(number, "%s shows no page of the job" % part)
                side = "F" if found[number].left >= margin + shift / 2 else "B"
                token = "%d%s" % (number, side)
            options = ticket_options(package.print_ticket(part))
            marks = "".join(mark for mark, (feature, option) in (
                ("S", ("PageDuplex", "OneSided")), ("I", ("PageFilterInsertPageType", "BlankPage")),
                ("T", ("PageInputBin", COVER_TRAY))) if options.get(feature) == option)
            out.append(token + (":" + marks if marks else ""))
        return " ".join(out)

    def run_case(self, case):
        cover, mode, duplex, with_list, _ = case
        name = "%s-%s-%s%s" % (cover or "none", mode or "", duplex, "-list" if with_list else "")
        features = [layout.feature("PageZOdmDuplexType", duplex), front_image_shift()]
        if cover:
            features.append(layout.cover(cover, mode, COVER_TRAY))
        if with_list:
            features.append(per_page_list(PER_PAGE_LIST))
        return layout.run_through_layout(self.five, os.path.join(self.dir, name),
                                         layout.ticket(*features))

    def test_covers_and_per_page_settings_print_each_page_on_its_side(self):
        for case, (run, renders) in zip(CASES, xpse2e.parallel_map(self.run_case, CASES)):
            cover, mode, duplex, with_list, expected = case
            with self.subTest(cover=cover, mode=mode, duplex=duplex, per_page_list=with_list):
                xpse2e.assert_succeeded(self, run)
                package = xpse2e.assert_well_formed_package(self, run.output)
                self.assertEqual(self.printed(package, renders), expected)

    def test_a_document_ticket_replaces_the_jobs_nup_for_its_pages(self):
        # Document 1 (pages 1-4) takes 2in1 from the job, document 2 (pages 5-8) asks for
        # 4in1 in a ticket of its own.
        job = self.job("two", pages=8, documents=2,
                       document_ticket=layout.ticket(layout.nup("4in1"), keywords=False),
                       document_ticket_documents=(2,))
        _, package, sheets = self.run_layout("two", job, layout.ticket(layout.nup("2in1")))
        self.assertEqual([len(package.pages(d)) for d in package.documents()], [2, 1])
        two = sheet_check.nup_layout("2in1", "LeftToRight", layout.LETTER,
                                     layout.printable(layout.LETTER))
        # A sheet after N-up sheets keeps their orientation: the 4in1 sheet is landscape too,
        # and its upright pages are turned a quarter clockwise to lie in its cells.
        landscape = (layout.LETTER[1], layout.LETTER[0])
        four = sheet_check.nup_layout("4in1", "UpperLeft_Rows", landscape, layout.printable(landscape))
        four.turn = 90
        sheet_check.check_nup_sheets(self, sheets[:2], two, 4, layout.RESOLUTION)
        sheet_check.check_nup_sheets(self, sheets[2:], four, 4, layout.RESOLUTION, first_page=5)


if __name__ == "__main__":
    xpse2e.main()
