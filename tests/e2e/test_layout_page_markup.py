"""End to end: the layout filter's sheets carry page markup that still says what the page
said. Relative part references name the same parts from the sheet, a booklet's document
gets a folder of its own, markup-compatibility attributes stay with the declarations they
need, a page whose XPS elements carry a prefix lays out as one without, and a paper of no
size fails the job with the filter's reason.

Every example layout ticket of examples/tickets/ runs on each job; pictures are compared
with mutool draw renders of the same job in its plain form.
"""

import glob
import os
import re
import unittest
import xml.dom.minidom
import zipfile

import xpse2e

XPS_NS = "http://schemas.microsoft.com/xps/2005/06"
MC_NS = "http://schemas.openxmlformats.org/markup-compatibility/2006"
XMLNS_NS = "http://www.w3.org/2000/xmlns/"
V3_NS = "urn:example:xps-v3"


def layout_tickets():
    return sorted(glob.glob(os.path.join(xpse2e.config().source_dir, "examples", "tickets",
                                         "layout-*.xml")))


def ticket_name(path):
    return os.path.basename(path)[:-len(".xml")]


def rewrite_pages(source, target, change):
    """A copy of the package source with change(markup) applied to every FixedPage."""
    with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as zout:
        for info in zin.infolist():
            data = zin.read(info.filename)
            if info.filename.endswith(".fpage"):
                data = change(data.decode("utf-8")).encode("utf-8")
            zout.writestr(info, data)
    return target


def prefixed(markup):
    """Every element of the page in the XPS namespace under the prefix p, none unprefixed."""
    markup = markup.replace('xmlns="%s"' % XPS_NS, 'xmlns:p="%s"' % XPS_NS)
    return re.sub(r"<(/?)([A-Za-z][\w.]*)(?=[\s/>])", r"<\1p:\2", markup)


def with_compatibility(markup):
    """The page declares a v3 namespace ignorable and gives every Path a v3 attribute."""
    root = ('<FixedPage xmlns:mc="%s" xmlns:v3="%s" mc:Ignorable="v3" mc:ProcessContent="v3:Box" '
            % (MC_NS, V3_NS))
    return markup.replace("<FixedPage ", root, 1).replace("<Path ", '<Path v3:Extra="1" ')


def in_another_namespace(markup):
    """The page's root is a FixedPage of another namespace: no XPS page at all."""
    return markup.replace('<FixedPage xmlns="%s"' % XPS_NS, '<FixedPage xmlns="urn:example:other"', 1)


def no_fixed_page(markup):
    """The page's root is an XPS Canvas."""
    markup = markup.replace("FixedPage.Resources", "Canvas.Resources")
    markup = re.sub(r'<FixedPage (.*?) Width="[^"]*" Height="[^"]*"', r"<Canvas \1", markup, count=1)
    return markup.replace("</FixedPage>", "</Canvas>")


def uncovered_ignorable_attributes(data):
    """The v3 attributes of the markup that no mc:Ignorable in scope covers; the markup is
    parsed with namespaces, so an unbound prefix raises."""
    document = xml.dom.minidom.parseString(data)
    uncovered = []

    def walk(element, prefixes, ignorable):
        prefixes = dict(prefixes)
        attributes = [element.attributes.item(i) for i in range(element.attributes.length)]
        for a in attributes:
            if a.namespaceURI == XMLNS_NS and a.prefix == "xmlns":
                prefixes[a.localName] = a.value
        ignorable = set(ignorable)
        for a in attributes:
            if a.namespaceURI == MC_NS and a.localName == "Ignorable":
                ignorable |= {prefixes.get(p) for p in a.value.split()}
        for a in attributes:
            if a.namespaceURI == V3_NS and V3_NS not in ignorable:
                uncovered.append("%s@%s" % (element.tagName, a.name))
        for child in element.childNodes:
            if child.nodeType == child.ELEMENT_NODE:
                walk(child, prefixes, ignorable)

    walk(document.documentElement, {}, set())
    return uncovered


class LayoutPageMarkupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = xpse2e.class_work_dir(cls)

    def setUp(self):
        xpse2e.require_filters(self, ["layout"])

    def path(self, *names):
        return os.path.join(self.folder, *names)

    def run_and_render(self, job, ticket, tag, filters=("layout",)):
        """(run, pictures or None) of one job through the filters with the job ticket."""
        out = self.path(tag)
        os.makedirs(out, exist_ok=True)
        run = xpse2e.run_xpspipe(job, os.path.join(out, "out.xps"), filters=filters,
                                 job_ticket=ticket)
        pictures = None
        if run.returncode == xpse2e.EXIT_OK and run.output_exists:
            try:
                pictures = xpse2e.render(run.output, os.path.join(out, "render"))
            except xpse2e.RenderError as e:
                pictures = e
        return run, pictures

    def assert_renders_as(self, pairs):
        """pairs: (what, plain job, changed job, ticket, filters); both succeed and the
        changed job renders as the plain one."""
        def run(item):
            what, plain, changed, ticket, filters = item
            tag = re.sub(r"[^\w]+", "-", what)
            return (what, self.run_and_render(plain, ticket, tag + "-plain", filters),
                    self.run_and_render(changed, ticket, tag + "-changed", filters))

        for what, (plain_run, expected), (run, actual) in xpse2e.parallel_map(run, pairs):
            with self.subTest(what):
                xpse2e.assert_succeeded(self, plain_run)
                xpse2e.assert_succeeded(self, run)
                self.assertIsInstance(expected, list, "the plain job does not render: %s" % expected)
                self.assertIsInstance(actual, list, "%s does not render: %s" % (what, actual))
                xpse2e.assert_same_rendering(self, expected, actual, what)

    def test_relative_references_render_as_absolute_ones(self):
        # Pages and the remote dictionary name their parts relatively, over two documents;
        # with the pages in the document's own folder the sheets of every layout stand in
        # another folder than the pages they hold.
        pairs = []
        for page_folder in ("Pages", ""):
            options = dict(pages=6, documents=2, dictionary_relative=True, page_folder=page_folder)
            tag = "pages-in-" + (page_folder or "document")
            absolute = xpse2e.generate(self.path(tag + "-absolute.xps"), **options)
            relative = xpse2e.generate(self.path(tag + "-relative.xps"), relative=True, **options)
            for ticket in layout_tickets():
                pairs.append(("%s %s" % (tag, ticket_name(ticket)), absolute, relative, ticket,
                              ("layout",)))
        self.assert_renders_as(pairs)

    def test_a_booklet_document_has_a_folder_of_its_own(self):
        job = xpse2e.generate(self.path("booklet-job.xps"), pages=6, documents=2, relative=True,
                              dictionary_relative=True)
        ticket = os.path.join(xpse2e.config().source_dir, "examples", "tickets", "layout-booklet.xml")
        run, pictures = self.run_and_render(job, ticket, "booklet-folder")
        xpse2e.assert_succeeded(self, run)
        self.assertIsInstance(pictures, list, pictures)
        package = xpse2e.assert_well_formed_package(self, run.output)
        documents = package.documents()
        self.assertEqual(len(documents), 1)
        # Documents 1 and 2 are the job's: the booklet's is the next folder.
        self.assertTrue(documents[0].startswith("/Documents/3/"), documents)
        pages = package.pages()
        self.assertEqual(len(pages), 4)
        for page in pages:
            self.assertTrue(page.startswith("/Documents/3/Pages/"), page)
        self.assertEqual([n for n in package.names() if "/Pages/Pages/" in n], [])

    def test_markup_compatibility_stays_declared_and_ignorable_on_sheets(self):
        plain = xpse2e.generate(self.path("compat-plain.xps"), pages=6, documents=2)
        changed = rewrite_pages(plain, self.path("compat-v3.xps"), with_compatibility)

        def run(ticket):
            return ticket, self.run_and_render(changed, ticket, "compat-" + ticket_name(ticket))

        for ticket, (result, pictures) in xpse2e.parallel_map(run, layout_tickets()):
            with self.subTest(ticket_name(ticket)):
                xpse2e.assert_succeeded(self, result)
                package = xpse2e.Package(result.output)
                for page in package.pages():
                    self.assertEqual(uncovered_ignorable_attributes(package.read(page)), [], page)
                self.assertIsInstance(pictures, list, pictures)
        self.assert_renders_as([("compat " + ticket_name(t), plain, changed, t, ("layout",))
                                for t in layout_tickets()])

    def test_a_prefixed_page_lays_out_as_an_unprefixed_one(self):
        plain = xpse2e.generate(self.path("prefix-plain.xps"), pages=6, documents=2, tiles=True)
        changed = rewrite_pages(plain, self.path("prefix-p.xps"), prefixed)
        pairs = [("prefix " + ticket_name(t), plain, changed, t, ("layout",)) for t in layout_tickets()]
        fine = os.path.join(xpse2e.config().source_dir, "examples", "tickets", "pattern-fine.xml")
        if "pattern" in xpse2e.config().filters:
            pairs.append(("prefix pattern-fine", plain, changed, fine, ("pattern",)))
        self.assert_renders_as(pairs)

    def test_a_fixed_page_of_another_namespace_fails_as_no_fixed_page_does(self):
        plain = xpse2e.generate(self.path("root-plain.xps"), pages=2)
        other = rewrite_pages(plain, self.path("root-other.xps"), in_another_namespace)
        canvas = rewrite_pages(plain, self.path("root-canvas.xps"), no_fixed_page)
        for ticket in layout_tickets():
            with self.subTest(ticket_name(ticket)):
                runs = []
                for job in (canvas, other):
                    out = self.path("root-" + ticket_name(ticket) + "-" + os.path.basename(job))
                    os.makedirs(out, exist_ok=True)
                    runs.append(xpse2e.run_xpspipe(job, os.path.join(out, "out.xps"),
                                                   filters=["layout"], job_ticket=ticket))
                for run in runs:
                    xpse2e.check_run_is_clean(self, run)
                    self.assertNotEqual(run.returncode, xpse2e.EXIT_OK, run.describe())
                    self.assertFalse(run.output_exists, run.describe())
                self.assertEqual(runs[1].returncode, runs[0].returncode, runs[1].describe())
                self.assertEqual(runs[1].stderr.replace("root-other", "root-canvas"), runs[0].stderr)

    def test_a_paper_of_no_size_fails_the_job_with_the_reason(self):
        job = xpse2e.generate(self.path("paper-job.xps"), pages=4, documents=2)
        cases = []
        for ticket in layout_tickets():
            with open(ticket, encoding="utf-8") as f:
                text = f.read()
            for prop in ("PageZOdmOutputPaperSizeWidthDot", "PageZOdmOutputPaperSizePrintableHeightDot",
                         "PageZOdmPaperSizePrintableWidthDot"):
                for value in (0, -5100):
                    changed, n = re.subn(r'(name="zodm:%s"><psf:Value xsi:type="xsd:integer">)-?\d+' % prop,
                                         r"\g<1>%d" % value, text)
                    self.assertEqual(n, 1, "%s in %s" % (prop, ticket))
                    tag = "paper-%s-%s-%d" % (ticket_name(ticket), prop, value)
                    path = self.path(tag + ".xml")
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(changed)
                    cases.append((tag, path))

        def run(case):
            tag, ticket = case
            out = self.path(tag)
            os.makedirs(out, exist_ok=True)
            return tag, xpse2e.run_xpspipe(job, os.path.join(out, "out.xps"), filters=["layout"],
                                           job_ticket=ticket)

        for tag, result in xpse2e.parallel_map(run, cases):
            with self.subTest(tag):
                xpse2e.check_run_is_clean(self, result)
                # The job is deleted by the filter, and the run says so with its reason.
                self.assertEqual(result.returncode, xpse2e.EXIT_DELETED, result.describe())
                self.assertFalse(result.output_exists, result.describe())
                self.assertIn("the job was deleted by filter ", result.stderr)
                self.assertIn("(HRESULT 0x80070057: The parameter is incorrect.)", result.stderr)


if __name__ == "__main__":
    xpse2e.main()
