"""A restricted font stays marked where the input marked it, through every filter and for
every font the output holds: a job that marks its font on each FixedDocument (as conformance
samples do) comes out with the mark on each FixedDocument written, the pages requiring the
font as before; a job that marks it on each page comes out with the mark on each page that
holds the font. So it is when the filters pass the job on, when the layout filter makes new
sheets (2in1) or a new FixedDocument (a booklet), and when the pattern filter rewrites the
pages (Fine)."""

import itertools
import os
import unittest

import xpse2e

# Where the input marks its one font restricted: the generator's options.
MARKS = {
    "on-documents": dict(restricted_font_on_documents=True),
    "on-pages": dict(restricted_font=True),
}
FINE = [("zodm:JobZOdmPrintQualityPattern", "zodm:Fine")]
# Runs: label, filters, job ticket (a file of examples/tickets, or features to write).
RUNS = [
    ("no-filter", (), None),
    ("layout-pass", ("layout",), None),
    ("layout-2in1", ("layout",), "layout-2in1.xml"),
    ("layout-booklet", ("layout",), "layout-booklet.xml"),
    ("pattern-fine", ("pattern",), FINE),
    ("formcreate-pass", ("formcreate",), None),
    ("all", ("layout", "pattern", "formcreate"), "layout-2in1.xml"),
]


def fonts_held(package, page):
    """The fonts a page relates to, under either relationship."""
    related = package.related(page, (xpse2e.REQUIRED_RESOURCE_REL, xpse2e.RESTRICTED_FONT_REL))
    return {t for targets in related.values() for t in targets if t.lower().endswith(".odttf")}


class RestrictedFontTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        cls.jobs = {mark: xpse2e.generate(os.path.join(cls.dir, mark + ".xps"), pages=5, documents=2,
                                          tiles=True, **options)
                    for mark, options in MARKS.items()}

    def job_ticket(self, ticket, label):
        if ticket is None:
            return None
        if isinstance(ticket, str):
            return os.path.join(xpse2e.config().source_dir, "examples", "tickets", ticket)
        return xpse2e.write_ticket(os.path.join(self.dir, label + ".xml"), ticket)

    def test_each_mark_stays_where_the_input_put_it(self):
        xpse2e.require_filters(self, ["layout", "pattern", "formcreate"])
        cases = list(itertools.product(MARKS, RUNS))

        def run(case):
            mark, (label, filters, ticket) = case
            folder = os.path.join(self.dir, mark + "-" + label)
            os.makedirs(folder, exist_ok=True)
            return case, xpse2e.run_xpspipe(self.jobs[mark], os.path.join(folder, "out.xps"), filters=filters,
                                            job_ticket=self.job_ticket(ticket, label))

        for (mark, (label, _, _)), result in xpse2e.parallel_map(run, cases):
            with self.subTest(mark=mark, run=label):
                xpse2e.assert_succeeded(self, result)
                output = xpse2e.assert_well_formed_package(self, result.output)
                on_documents = mark == "on-documents"
                for document in output.documents():
                    held = set().union(*(fonts_held(output, page) for page in output.pages(document)))
                    self.assertTrue(held, "%s: its pages hold no font" % document)
                    marked = output.related(document, (xpse2e.RESTRICTED_FONT_REL,))
                    self.assertEqual(marked, {xpse2e.RESTRICTED_FONT_REL: sorted(held)} if on_documents else {},
                                     "%s: RestrictedFont relationships" % document)
                    for page in output.pages(document):
                        related = output.related(page, (xpse2e.REQUIRED_RESOURCE_REL, xpse2e.RESTRICTED_FONT_REL))
                        for font in fonts_held(output, page):
                            required = font in related.get(xpse2e.REQUIRED_RESOURCE_REL, [])
                            restricted = font in related.get(xpse2e.RESTRICTED_FONT_REL, [])
                            self.assertEqual((required, restricted), (on_documents, not on_documents),
                                             "%s: how it relates to %s" % (page, font))


if __name__ == "__main__":
    xpse2e.main()
