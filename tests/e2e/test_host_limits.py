"""Markup beyond the limits of the XML readers, and print tickets beyond the print-ticket
engine's, with no filter and through each filter: the run is refused at once with a message
that says what is wrong and where (the part, the ticket file, or which ticket a filter
refused), and leaves no output. Just within the limits, the same job passes."""

import os
import unittest
import zipfile

import xpse2e

PIPELINES = ((), ("layout",), ("pattern",), ("formcreate",))
# The attributes one element may carry, namespace declarations included, and the elements
# of a print ticket (the README).
MAX_ATTRIBUTES = 256
MAX_TICKET_ELEMENTS = 16384
TICKET_LIMITS = "print ticket has more than 16384 elements or 16777216 bytes"
PAGE = "Documents/1/Pages/1.fpage"


def attributes(count, declarations=False):
    form = ' xmlns:p%d="urn:p"' if declarations else ' A%d="1"'
    return "".join(form % i for i in range(count))


def with_page_markup(source, target, change):
    """A copy of the package source whose first page's markup is change(markup)."""
    with zipfile.ZipFile(source) as z, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as out:
        for info in z.infolist():
            data = z.read(info)
            if info.filename == PAGE:
                data = change(data.decode("utf-8")).encode("utf-8")
            out.writestr(info, data)
    return target


class MarkupLimitTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        cls.sample = xpse2e.generate(os.path.join(cls.dir, "sample.xps"), pages=2)
        gen = xpse2e.generator()
        cls.ticket = gen.print_ticket([("zodm:JobZOdmPrintQualityPattern", "zodm:Fine")]).decode()

    def page_with(self, name, count, declarations=False):
        """The sample whose page 1 has a first Path of count attributes (its own two, Data
        and Fill, among them), and the line of that Path."""
        extra = attributes(count - 2, declarations)
        line = []

        def change(markup):
            line.append(markup[:markup.index("<Path ")].count("\n") + 1)
            return markup.replace("<Path ", "<Path" + extra + " ", 1)

        path = with_page_markup(self.sample, os.path.join(self.dir, name + ".xps"), change)
        return path, line[0]

    def ticket_with(self, name, count, text=None):
        """A job ticket (the pattern Fine ticket, or the text given) whose root has count
        attributes: its own declarations and version, then as many more as it takes."""
        text = text or self.ticket
        root = text.index("<psf:PrintTicket")
        own = text[root:text.index(">", root)].count('="')
        path = os.path.join(self.dir, name + ".xml")
        with open(path, "w") as f:
            f.write(text.replace(' version="1"', ' version="1"' + attributes(count - own), 1))
        return path

    def run_refused(self, job, pipeline, code, message, job_ticket=None):
        out = os.path.join(xpse2e.work_dir(self), "out.xps")
        run = xpse2e.run_xpspipe(job, out, filters=pipeline, job_ticket=job_ticket)
        xpse2e.check_run_is_clean(self, run)
        self.assertEqual(run.returncode, code, run.describe())
        self.assertIn(message, run.stderr, run.describe())
        self.assertFalse(run.output_exists, run.describe())

    def test_an_element_of_too_many_attributes_is_refused_naming_the_part(self):
        cases = [("one more", self.page_with("over", MAX_ATTRIBUTES + 1)),
                 ("one more, declarations", self.page_with("over-ns", MAX_ATTRIBUTES + 1, True)),
                 ("200,000", self.page_with("huge", 200000)),
                 ("200,000 declarations", self.page_with("huge-ns", 200000, True))]
        for pipeline in PIPELINES:
            for label, (job, line) in cases:
                message = "%s: /%s: an element on line %d has more than %d attributes" % (
                    job, PAGE, line, MAX_ATTRIBUTES)
                with self.subTest(label, pipeline=pipeline):
                    xpse2e.require_filters(self, pipeline)
                    self.run_refused(job, pipeline, xpse2e.EXIT_FAILURE, message)

    def test_a_job_ticket_of_too_many_attributes_is_refused_naming_the_file(self):
        for label, count in (("one more", MAX_ATTRIBUTES + 1), ("a million", 1000000)):
            ticket = self.ticket_with(label.replace(" ", "-"), count)
            message = "%s: an element on line 2 has more than %d attributes" % (ticket, MAX_ATTRIBUTES)
            for pipeline in PIPELINES:
                with self.subTest(label, pipeline=pipeline):
                    xpse2e.require_filters(self, pipeline)
                    self.run_refused(self.sample, pipeline, xpse2e.EXIT_USAGE, message, job_ticket=ticket)

    def test_elements_at_the_limit_pass(self):
        # The page through each filter that reads it; the ticket, which the host checks, with
        # no filter (a filter's merge adds declarations of its own to the root).
        job, _ = self.page_with("at-limit", MAX_ATTRIBUTES)
        with open(os.path.join(xpse2e.config().source_dir, "examples", "tickets",
                               "layout-2in1.xml")) as f:
            two_in_one = os.path.join(self.dir, "2in1.xml")
            with open(two_in_one, "w") as g:
                g.write(f.read())
        fine = os.path.join(self.dir, "fine.xml")
        with open(fine, "w") as f:
            f.write(self.ticket)
        runs = [((), self.ticket_with("at-limit", MAX_ATTRIBUTES), 2), (("layout",), two_in_one, 1),
                (("pattern",), fine, 2)]
        for pipeline, ticket, sheets in runs:
            with self.subTest(pipeline=pipeline):
                xpse2e.require_filters(self, pipeline)
                out = os.path.join(xpse2e.work_dir(self), "out.xps")
                run = xpse2e.run_xpspipe(job, out, filters=pipeline, job_ticket=ticket)
                xpse2e.assert_succeeded(self, run)
                pages = xpse2e.render(run.output, os.path.join(os.path.dirname(out), "render"),
                                      resolution=12)
                self.assertEqual(len(pages), sheets, run.describe())


class TicketLimitTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        gen = xpse2e.generator()
        # Each filter's own keyword, so that each reads the job ticket's settings, and a
        # parameter for each element beyond the root and those features.
        features = [("zodm:JobZOdmPrintQualityPattern", "zodm:Fine"),
                    ("zodm:JobZOdmOverlayCreate", "zodm:OFF")]
        cls.oversized = gen.print_ticket(features).replace(
            b"</psf:PrintTicket>",
            b"".join(b'<psf:ParameterInit name="psk:P%d"/>' % i
                     for i in range(MAX_TICKET_ELEMENTS)) + b"</psf:PrintTicket>")
        cls.ticket_file = os.path.join(cls.dir, "oversized.xml")
        with open(cls.ticket_file, "wb") as f:
            f.write(cls.oversized)
        # A few elements in more text than a ticket may have.
        cls.overlong = gen.print_ticket(features).replace(
            b"</psf:PrintTicket>", b" " * (17 * 1024 * 1024) + b"</psf:PrintTicket>")
        # Few elements and little text, but beyond what the XML reader reads: one element
        # of more attributes, and elements nested deeper, than it takes.
        cls.wide = gen.print_ticket(features).replace(
            b"</psf:PrintTicket>",
            b"<psf:ParameterInit name=\"psk:W\"" + attributes(300).encode() + b"/></psf:PrintTicket>")
        cls.deep = gen.print_ticket(features).replace(
            b"</psf:PrintTicket>",
            b"<psf:Property>" * 300 + b"</psf:Property>" * 300 + b"</psf:PrintTicket>")
        cls.sample = xpse2e.generate(os.path.join(cls.dir, "sample.xps"), pages=2)

    def test_a_ticket_file_of_too_many_elements_is_refused_naming_the_file(self):
        for option in ("--ticket", "--job-ticket"):
            for pipeline in PIPELINES:
                with self.subTest(option, pipeline=pipeline):
                    xpse2e.require_filters(self, pipeline)
                    out = os.path.join(xpse2e.work_dir(self), "out.xps")
                    run = xpse2e.run_xpspipe(self.sample, out, filters=pipeline,
                                             extra_args=[option, self.ticket_file])
                    xpse2e.check_run_is_clean(self, run)
                    self.assertEqual(run.returncode, xpse2e.EXIT_USAGE, run.describe())
                    self.assertIn("%s: the print ticket has more than %d elements"
                                  % (self.ticket_file, MAX_TICKET_ELEMENTS), run.stderr, run.describe())
                    self.assertFalse(run.output_exists, run.describe())

    def test_a_filter_refuses_a_ticket_of_too_many_elements_naming_its_level(self):
        # Which filters read which ticket of a package: every filter the job's and the
        # documents', the layout filter the pages' too.
        cases = [("job", dict(job_ticket=self.oversized), "The job's",
                  ("layout", "pattern", "formcreate")),
                 ("job, by its text", dict(job_ticket=self.overlong), "The job's",
                  ("layout", "pattern", "formcreate")),
                 ("document", dict(document_ticket=self.oversized), "A document's",
                  ("layout", "pattern", "formcreate")),
                 ("page", dict(page_ticket=self.oversized, page_ticket_pages=(2,)), "A page's",
                  ("layout",)),
                 ("job, by an element's attributes", dict(job_ticket=self.wide), "The job's",
                  ("layout", "pattern", "formcreate")),
                 ("document, by its nesting", dict(document_ticket=self.deep), "A document's",
                  ("layout", "pattern", "formcreate")),
                 ("page, by an element's attributes",
                  dict(page_ticket=self.wide, page_ticket_pages=(2,)), "A page's", ("layout",))]
        for level, options, ticket, filters in cases:
            job = xpse2e.generate(os.path.join(self.dir, level.replace(" ", "-") + ".xps"),
                                  pages=2, **options)
            for name in filters:
                with self.subTest(level, filter=name):
                    xpse2e.require_filters(self, (name,))
                    out = os.path.join(xpse2e.work_dir(self), "out.xps")
                    run = xpse2e.run_xpspipe(job, out, filters=(name,))
                    xpse2e.check_run_is_clean(self, run)
                    self.assertFalse(run.output_exists, run.describe())
                    self.assertEqual(run.returncode, xpse2e.EXIT_DELETED, run.describe())
                    self.assertIn("the job was deleted by filter %s (HRESULT 0x8004021"
                                  % xpse2e.filter_argument(name), run.stderr, run.describe())
                    self.assertIn(ticket + " " + TICKET_LIMITS, run.stderr, run.describe())


if __name__ == "__main__":
    xpse2e.main()
