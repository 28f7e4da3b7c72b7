"""The form-create filter end to end: xpspipe -f formcreate with the example job ticket
(examples/tickets/formcreate.xml) stores the first page of a job as an overlay form and
cancels the job (exit 3, no output package). The form file is a 224-byte header, checked
here byte for byte against a header this test builds from the ticket's values, followed by
a ZIP package that `unzip -t` accepts: the form resource dictionary, the first page's
images, fonts and resource dictionaries, and "parts.txt", whose count and lines match the
entries. Every part that the form's markup references is an entry.

Without the form-create keyword, or with the device property ZOdmOverlay "Printer", the
job passes unchanged. A form that cannot be stored (its folder is missing, or is a regular
file) fails the job with exit 1 and a message naming the package and the reason, leaves no
output package and no temporary file; a form path that is a symbolic link is replaced
itself, and what it pointed to is never written.

Pages that spell their markup another way make the same form: a FixedPage with a prefix,
markup-compatibility content, references relative to a remote dictionary, names in another
letter case, a font face index, an image converted from a colour profile. Each form read
back parses with its namespaces and, put on a page of its own, renders as the job's first
page does. Every form that cannot be stored says why in words; a job interrupted before its
form is stored leaves the form that was there, and a white background left out of a
presentation page leaves its content counted for the Paths after it."""

import io
import os
import re
import signal
import struct
import unittest
import zipfile

import xpse2e

EXAMPLE_TICKET = os.path.join("examples", "tickets", "formcreate.xml")
EXAMPLE_FORM_PATH = "/tmp/Letterhead.zfo"
HEADER_SIZE = 224
XPS_NS = "http://schemas.microsoft.com/xps/2005/06"
KEY_NS = "http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key"
MC_NS = "http://schemas.openxmlformats.org/markup-compatibility/2006"
FIRST_PAGE = "Documents/1/Pages/1.fpage"
DICTIONARY_TYPE = "application/vnd.ms-package.xps-resourcedictionary+xml"
REQUIRED_RESOURCE = "http://schemas.microsoft.com/xps/2005/06/required-resource"
# A reference into the form: the entry name, without a font face index or the end of a
# converted bitmap.
FORM_REFERENCE = re.compile(r"/Resource/Form/([^\"\s#}]+)")
PRINTER_OVERLAY = ('<psf:Property name="zodm:ZOdmOverlay"><psf:Value xsi:type="xsd:string">'
                   'Printer</psf:Value></psf:Property>')
# parts.txt kinds: image, font, obfuscated font, resource dictionary, colour profile.
KINDS_BY_EXTENSION = {".png": {0}, ".tif": {0}, ".tiff": {0}, ".jpg": {0}, ".ttf": {1, 2},
                      ".otf": {1, 2}, ".odttf": {2}, ".dict": {3}, ".xaml": {3}, ".icc": {4}}


def example_ticket_text():
    with open(os.path.join(xpse2e.config().source_dir, EXAMPLE_TICKET), encoding="utf-8") as f:
        return f.read()


def write_ticket(path, form_path, without_keyword=False, extra=""):
    """The example ticket with the form at form_path (and, as asked, without the
    form-create keyword or with more inside it)."""
    text = example_ticket_text().replace(EXAMPLE_FORM_PATH, form_path)
    if without_keyword:
        text, count = re.subn(r'<psf:Feature name="zodm:JobZOdmOverlayCreate">.*?</psf:Feature>',
                              "", text, flags=re.S)
        assert count == 1
    text = text.replace("</psf:PrintTicket>", extra + "</psf:PrintTicket>")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def expected_header(name, width_tenths, height_tenths, orientation):
    """The header as the form format defines it, built field by field."""
    header = bytearray(HEADER_SIZE)
    header[0:4] = b"ZFO3"
    struct.pack_into("<HH", header, 4, 2, HEADER_SIZE)
    ansi = name.encode("cp1252")[:63]
    header[0x10:0x10 + len(ansi)] = ansi
    struct.pack_into("<iiHH", header, 0x50, width_tenths, height_tenths, 2, orientation)
    return bytes(header)


def first_page_resources(package_path):
    """The resource parts the first page of a package requires."""
    package = xpse2e.Package(package_path)
    page = package.pages()[0]
    return sorted(t for kind, t in package.relationships(page) if kind == REQUIRED_RESOURCE)


def with_first_page(source, target, markup=None, relationships=None, parts=None, types=""):
    """A copy of a generated package whose first page's markup and relationships are
    changed by the functions given (text in, text out), with more parts and content types."""
    rels = "Documents/1/Pages/_rels/1.fpage.rels"
    with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as zout:
        for info in zin.infolist():
            data = zin.read(info)
            if info.filename == FIRST_PAGE and markup:
                data = markup(data.decode("utf-8")).encode("utf-8")
            elif info.filename == rels and relationships:
                data = relationships(data.decode("utf-8")).encode("utf-8")
            elif info.filename == "[Content_Types].xml":
                data = data.replace(b"</Types>", types.encode() + b"</Types>")
            zout.writestr(info.filename, data)
        for name, data in (parts or {}).items():
            zout.writestr(name, data)
    return target


def required(rels_text, target, mode=""):
    """Relationships text with one more required resource."""
    return rels_text.replace("</Relationships>", '<Relationship Id="R99"%s Type="%s" Target="%s"/>'
                             "</Relationships>" % (mode, REQUIRED_RESOURCE, target))


def form_entries(form_path):
    """The header and the entries of a form file."""
    with open(form_path, "rb") as f:
        data = f.read()
    with zipfile.ZipFile(io.BytesIO(data[HEADER_SIZE:])) as z:
        return data[:HEADER_SIZE], {i.filename: z.read(i) for i in z.infolist()}


def form_as_package(form_path, xps_path, width=816, height=1056):
    """A one-page package whose page is filled with the form's brush, its parts at
    /Resource/Form/ as the form names them: how a device lays the form on a page."""
    _, entries = form_entries(form_path)
    lines = entries["parts.txt"].decode("cp1252").split("\r\n")[1:-1]
    listed = [line.split("=", 1)[1].split(",") for line in lines]
    types = "".join('<Override PartName="/Resource/Form/%s" ContentType="%s"/>' % (name, kind)
                    for name, _, kind in listed)
    rels = "".join('<Relationship Id="R%d" Type="%s" Target="/Resource/Form/%s"/>'
                   % (i, REQUIRED_RESOURCE, name) for i, (name, _, _) in enumerate(listed))
    relationships = "http://schemas.openxmlformats.org/package/2006/relationships"
    with zipfile.ZipFile(xps_path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="fdseq" ContentType="application/vnd.ms-package.xps-fixeddocumentsequence+xml"/>'
                   '<Default Extension="fdoc" ContentType="application/vnd.ms-package.xps-fixeddocument+xml"/>'
                   '<Default Extension="fpage" ContentType="application/vnd.ms-package.xps-fixedpage+xml"/>'
                   '%s</Types>' % types)
        z.writestr("_rels/.rels", '<Relationships xmlns="%s"><Relationship Id="R0" Type="'
                   'http://schemas.microsoft.com/xps/2005/06/fixedrepresentation" Target="/F.fdseq"/>'
                   '</Relationships>' % relationships)
        z.writestr("F.fdseq", '<FixedDocumentSequence xmlns="%s"><DocumentReference Source="/F.fdoc"/>'
                   '</FixedDocumentSequence>' % XPS_NS)
        z.writestr("F.fdoc", '<FixedDocument xmlns="%s"><PageContent Source="/F.fpage"/></FixedDocument>'
                   % XPS_NS)
        z.writestr("F.fpage", '<FixedPage xmlns="%s" Width="%d" Height="%d" xml:lang="und">'
                   '<FixedPage.Resources><ResourceDictionary Source="/Resource/Form/%s"/>'
                   '</FixedPage.Resources><Path Data="M 0,0 L %d,0 %d,%d 0,%d Z" '
                   'Fill="{StaticResource ZOFormKey}"/></FixedPage>'
                   % (XPS_NS, width, height, listed[0][0], width, width, height, height))
        z.writestr("_rels/F.fpage.rels", '<Relationships xmlns="%s">%s</Relationships>' % (relationships, rels))
        for name, data in entries.items():
            if name != "parts.txt":
                z.writestr("Resource/Form/" + name, data)
    return xps_path


class FormCreateTest(unittest.TestCase):
    def setUp(self):
        xpse2e.require_filters(self, ["formcreate"])
        self.dir = xpse2e.work_dir(self)
        # The filter's temporary package goes to the user's temporary folder.
        self.temp = os.path.join(self.dir, "tmp")
        os.makedirs(self.temp)
        saved = os.environ.get("TMPDIR")
        os.environ["TMPDIR"] = self.temp
        self.addCleanup(self._restore_tmpdir, saved)
        self.sample = os.path.join(xpse2e.config().source_dir, "examples", "sample.xps")

    @staticmethod
    def _restore_tmpdir(saved):
        if saved is None:
            os.environ.pop("TMPDIR", None)
        else:
            os.environ["TMPDIR"] = saved

    def run_form_job(self, package, ticket, label="out"):
        folder = os.path.join(self.dir, label)
        os.makedirs(folder, exist_ok=True)
        return xpse2e.run_xpspipe(package, os.path.join(folder, "out.xps"), filters=["formcreate"],
                                  job_ticket=ticket)

    def store_form(self, label, package):
        """Runs the form job of package into a folder of its own and checks what it stored;
        the form's path and entries."""
        forms = os.path.join(self.dir, "forms-" + label)
        os.makedirs(forms)
        form = os.path.join(forms, "Letterhead.zfo")
        ticket = write_ticket(os.path.join(self.dir, label + ".xml"), form)
        run = self.run_form_job(package, ticket, label)
        entries = self.assert_cancelled_with_form(run, form, package)
        self.assertEqual(os.listdir(forms), ["Letterhead.zfo"], "temporary files beside the form")
        return form, entries

    def assert_cancelled_with_form(self, run, form_path, package):
        xpse2e.check_run_is_clean(self, run)
        self.assertEqual(run.returncode, xpse2e.EXIT_CANCELLED, run.describe())
        self.assertFalse(run.output_exists, "an output package: " + run.describe())
        self.assertEqual(os.listdir(self.temp), [], "temporary files left")
        return self.check_form(form_path, package)

    def check_form(self, form_path, package):
        with open(form_path, "rb") as f:
            data = f.read()
        self.assertEqual(data[:HEADER_SIZE], expected_header("Letterhead", 2100, 2970, 1))
        zip_path = os.path.join(self.dir, os.path.basename(form_path) + ".zip")
        with open(zip_path, "wb") as f:
            f.write(data[HEADER_SIZE:])
        ok, message = xpse2e.check_zip(zip_path)
        self.assertTrue(ok, "unzip -t: " + message)
        with zipfile.ZipFile(zip_path) as z:
            entries = {i.filename: z.read(i) for i in z.infolist()}
        self.assertIn("parts.txt", entries)

        # parts.txt: the count, then one line per entry but itself.
        lines = entries["parts.txt"].decode("cp1252").split("\r\n")
        self.assertEqual(lines[-1], "", "the list ends with a line break")
        count = re.fullmatch(r"Count=(\d+)", lines[0])
        self.assertTrue(count, lines[0])
        listed = {}
        for line in lines[1:-1]:
            m = re.fullmatch(r"(\d+)=([^,]+),(\d),([^,]+)", line)
            self.assertTrue(m, "a line of parts.txt: %r" % line)
            listed[int(m.group(1))] = (m.group(2), int(m.group(3)), m.group(4))
        self.assertEqual(int(count.group(1)), len(listed))
        self.assertEqual(sorted(listed), list(range(len(listed))), "line numbers")
        self.assertEqual(sorted(name for name, _, _ in listed.values()),
                         sorted(n for n in entries if n != "parts.txt"), "the list names the entries")
        dictionary, kind, content_type = listed[0]
        self.assertEqual((kind, content_type), (3, DICTIONARY_TYPE))

        # The form dictionary parses with its namespaces and holds the page as the brush
        # ZOFormKey.
        ok, message = xpse2e.check_xml_with_xmllint(entries[dictionary])
        self.assertTrue(ok, message)
        root = xpse2e.parse_xml(entries[dictionary])
        self.assertEqual(root.tag, "{%s}ResourceDictionary" % XPS_NS)
        brushes = [e for e in root.iter() if e.tag == "{%s}VisualBrush" % XPS_NS]
        self.assertEqual(len(brushes), 1)
        self.assertEqual(brushes[0].get("{%s}Key" % KEY_NS), "ZOFormKey")

        # The page's resources, each under a kind that fits it; every reference an entry.
        resources = first_page_resources(package)
        self.assertEqual(len(listed) - 1, len(resources), "one entry per resource of the page")
        for name, kind, _ in list(listed.values())[1:]:
            extension = os.path.splitext(name)[1].lower()
            self.assertIn(kind, KINDS_BY_EXTENSION.get(extension, {kind}), name)
        for name, (entry, kind, _) in ((n, v) for n, v in listed.items()):
            if kind != 3:
                continue
            ok, message = xpse2e.check_xml_with_xmllint(entries[entry])
            self.assertTrue(ok, "%s: %s" % (entry, message))
            xpse2e.parse_xml(entries[entry], entry)  # with its namespaces
            for reference in FORM_REFERENCE.findall(entries[entry].decode("utf-8")):
                self.assertIn(reference, set(entries), "%s names a part that is not in the form" % entry)
        return entries

    def test_the_example_job(self):
        """The issue's own command, with the example ticket; the form goes to a folder of
        this run's own instead of the ticket's /tmp."""
        forms = os.path.join(self.dir, "forms")
        os.makedirs(forms)
        form = os.path.join(forms, os.path.basename(EXAMPLE_FORM_PATH))
        ticket = write_ticket(os.path.join(self.dir, "example.xml"), form)
        with open(ticket, encoding="utf-8") as f:
            self.assertEqual(f.read(), example_ticket_text().replace(EXAMPLE_FORM_PATH, form))
        run = self.run_form_job(self.sample, ticket)
        self.assert_cancelled_with_form(run, form, self.sample)
        self.assertIn("sample.xps", run.stderr)
        self.assertEqual(os.listdir(forms), ["Letterhead.zfo"])

    def test_generated_and_real_documents(self):
        jobs = [("sample", self.sample)]
        jobs += [(os.path.basename(p), p) for p in xpse2e.config().corpus_files("real")]
        generated = os.path.join(self.dir, "obfuscated.xps")
        xpse2e.generate(generated, pages=2, obfuscate_font=True, relative=True)
        jobs.append(("obfuscated", generated))
        self.assertGreater(len(jobs), 2, "no real documents in the corpus")
        for label, package in jobs:
            with self.subTest(package=label):
                self.store_form(label, package)

    def test_jobs_that_ask_for_no_form_pass_unchanged(self):
        expected = xpse2e.render(self.sample, os.path.join(self.dir, "in"))
        cases = [("no-keyword", dict(without_keyword=True)), ("printer", dict(extra=PRINTER_OVERLAY))]
        for label, options in cases:
            with self.subTest(case=label):
                form = os.path.join(self.dir, label + ".zfo")
                ticket = write_ticket(os.path.join(self.dir, label + ".xml"), form, **options)
                run = self.run_form_job(self.sample, ticket, label)
                xpse2e.assert_succeeded(self, run)
                self.assertFalse(os.path.lexists(form), "a form was written")
                pages = xpse2e.render(run.output, os.path.join(self.dir, label, "render"))
                xpse2e.assert_same_rendering(self, expected, pages, label)

    def test_a_form_that_cannot_be_stored_fails_the_job(self):
        regular = os.path.join(self.dir, "regular-file")
        with open(regular, "w") as f:
            f.write("not a folder")
        cases = [
            ("missing-folder", os.path.join(self.dir, "missing", "Letterhead.zfo"),
             "0x80070003: The system cannot find the path specified."),
            ("folder-is-a-file", os.path.join(regular, "Letterhead.zfo"),
             "0x8007010B: The directory name is invalid."),
        ]
        for label, form, code in cases:
            with self.subTest(case=label):
                ticket = write_ticket(os.path.join(self.dir, label + ".xml"), form)
                run = self.run_form_job(self.sample, ticket, label)
                xpse2e.check_run_is_clean(self, run)
                self.assertEqual(run.returncode, xpse2e.EXIT_FAILURE, run.describe())
                self.assertFalse(run.output_exists, run.describe())
                self.assertIn(self.sample + ": filter ", run.stderr, "the message names the package")
                self.assertIn("xpsformcreate", run.stderr, "the message names the filter")
                self.assertIn(code, run.stderr, "the message gives the reason")
                self.assertFalse(os.path.lexists(form))
                self.assertEqual(os.listdir(self.temp), [], "temporary files left")
        with open(regular) as f:
            self.assertEqual(f.read(), "not a folder")
        self.assertEqual(sorted(os.listdir(self.dir)),
                         sorted(["tmp", "regular-file", "missing-folder", "folder-is-a-file",
                                 "missing-folder.xml", "folder-is-a-file.xml"]))

    def test_a_link_as_the_form_path_is_replaced_not_written_through(self):
        forms = os.path.join(self.dir, "forms")
        os.makedirs(forms)
        target = os.path.join(self.dir, "elsewhere")
        with open(target, "w") as f:
            f.write("someone else's file")
        form = os.path.join(forms, "Letterhead.zfo")
        os.symlink(target, form)
        ticket = write_ticket(os.path.join(self.dir, "link.xml"), form)
        run = self.run_form_job(self.sample, ticket, "link")
        self.assert_cancelled_with_form(run, form, self.sample)
        self.assertFalse(os.path.islink(form), "the link itself is replaced")
        with open(target) as f:
            self.assertEqual(f.read(), "someone else's file")


    def assert_form_renders_as_first_page(self, form, package, label):
        """The form on a page of its own renders as the job's first page."""
        expected = xpse2e.render(package, os.path.join(self.dir, label + "-in"))[:1]
        wrapped = form_as_package(form, os.path.join(self.dir, label + "-form.xps"))
        actual = xpse2e.render(wrapped, os.path.join(self.dir, label + "-form"))
        xpse2e.assert_same_rendering(self, expected, actual, label)

    def markup_variants(self):
        """(label, package, what the form's dictionary must show) for pages that spell
        their markup and references in the other ways XPS allows."""
        base = xpse2e.generate(os.path.join(self.dir, "base.xps"), pages=2)
        variants = []

        def variant(label, check=None, **changes):
            path = with_first_page(base, os.path.join(self.dir, label + ".xps"), **changes)
            variants.append((label, path, check))

        def prefixed(text):
            text = re.sub(r"<(/?)([A-Z])", r"<\1p:\2", text)
            return text.replace('xmlns="%s"' % XPS_NS, 'xmlns:p="%s"' % XPS_NS)

        def prefixed_check(root, markup):
            self.assertEqual(root.tag, "{%s}ResourceDictionary" % XPS_NS)
            self.assertIn(b"<p:Canvas.Resources", markup)
            self.assertTrue([e for e in root.iter() if e.tag == "{%s}Glyphs" % XPS_NS])

        variant("prefixed", prefixed_check, markup=prefixed)

        def compatible(text):
            text = text.replace('xml:lang="en-US"', 'xml:lang="en-US" xmlns:mc="%s" xmlns:v="urn:example:v3" '
                                'mc:Ignorable="v"' % MC_NS)
            return text.replace('<Path Data="M 0,0 L 48', '<Path v:foo="1" Data="M 0,0 L 48', 1)

        def compatible_check(root, markup):
            self.assertEqual(root.get("{%s}Ignorable" % MC_NS), "v")
            self.assertTrue([e for e in root.iter() if e.get("{urn:example:v3}foo") == "1"])

        variant("compatible", compatible_check, markup=compatible)
        variant("case", markup=lambda t: t.replace("/Resources/Images/Picture.png",
                                                   "/resources/images/PICTURE.png"))

        def face_check(root, markup):
            fonts = {e.get("FontUri") for e in root.iter() if e.tag == "{%s}Glyphs" % XPS_NS}
            self.assertTrue(fonts and all(f.startswith("/Resource/Form/") and f.endswith("#0") for f in fonts),
                            fonts)

        variant("face-index", face_check, markup=lambda t: t.replace('DejaVuSans.ttf"', 'DejaVuSans.ttf#0"'))

        def converted_check(root, markup):
            sources = [e.get("ImageSource") for e in root.iter() if e.tag == "{%s}ImageBrush" % XPS_NS]
            self.assertEqual(len(sources), 1)
            self.assertRegex(sources[0], r"^\{ColorConvertedBitmap /Resource/Form/\S+\.png /Resource/Form/\S+\.icc\}$")

        variant("converted", converted_check,
                markup=lambda t: t.replace('ImageSource="/Resources/Images/Picture.png"',
                                           'ImageSource="{ColorConvertedBitmap /Resources/Images/Picture.png '
                                           '../../../Resources/Profile.icc}"'),
                relationships=lambda r: required(r, "/Resources/Profile.icc"),
                parts={"Resources/Profile.icc": b"\0" * 128},
                types='<Default Extension="icc" ContentType="application/vnd.ms-color.iccprofile"/>')
        # The project's own sample with references relative to the dictionary, and a job
        # of two documents whose every reference is relative.
        variants.append(("dictionary-relative", xpse2e.generate(
            os.path.join(self.dir, "dictionary-relative.xps"), pages=2, dictionary_relative=True), None))
        variants.append(("relative", xpse2e.generate(
            os.path.join(self.dir, "relative.xps"), pages=4, documents=2, relative=True,
            dictionary_relative=True), None))
        return variants

    def test_pages_that_spell_their_markup_another_way_make_the_same_form(self):
        for label, package, check in self.markup_variants():
            with self.subTest(page=label):
                form, entries = self.store_form(label, package)
                if check:
                    dictionary = next(n for n in entries if n.startswith("ZOForm_RD_"))
                    check(xpse2e.parse_xml(entries[dictionary]), entries[dictionary])
                self.assert_form_renders_as_first_page(form, package, label)

    def test_a_form_that_cannot_be_stored_says_why(self):
        """Each cause in words, after the filter's name; the form that was there stays."""
        base = xpse2e.generate(os.path.join(self.dir, "base.xps"), pages=2)
        external = with_first_page(
            base, os.path.join(self.dir, "external.xps"),
            markup=lambda t: t.replace('ImageSource="/Resources/Images/Picture.png"',
                                       'ImageSource="http://example.com/a.png"'),
            relationships=lambda r: required(r, "http://example.com/a.png", ' TargetMode="External"'))
        forms = os.path.join(self.dir, "forms")
        os.makedirs(forms)
        good = os.path.join(forms, "Letterhead.zfo")
        long_folder = os.path.join(self.dir, "f" * 240)
        os.makedirs(long_folder)
        long_temp = os.path.join(self.dir, "t" * 240)
        os.makedirs(long_temp)
        no_paper = re.sub(r'<psf:Feature name="zodm:PageZOdmPaperSize">.*?</psf:Feature>', "",
                          example_ticket_text(), flags=re.S)
        cases = [
            ("external", external, good, None, None,
             'the ImageSource reference "http://example.com/a.png" in /Documents/1/Pages/1.fpage '
             "names no part of the package"),
            ("folder itself", base, forms + "/.", None, None,
             'the form path "%s/." names a folder, not a file' % forms),
            ("a folder", base, forms, None, None, 'the form path "%s" is a folder' % forms),
            ("long file name", base, os.path.join(forms, "n" * 300 + ".zfo"), None, None,
             "is too long: its file name or the whole path passes what the file system takes "
             "(HRESULT 0x800700CE: The filename or extension is too long.)"),
            ("long folder", base, os.path.join(long_folder, "Letterhead.zfo"), None, None,
             "is longer than 245 characters: a temporary file's path in it would be too long"),
            ("long temporary folder", base, good, long_temp, None,
             'the temporary folder "%s' % long_temp[:100]),
            ("no paper size", base, good, None, no_paper,
             "the print ticket of /Documents/1/Pages/1.fpage names no paper size for the form "
             "(PageZOdmPaperSize"),
        ]
        for label, package, form, temp, ticket_text, words in cases:
            with self.subTest(case=label):
                with open(good, "w") as f:
                    f.write("the good form")
                ticket = os.path.join(self.dir, label + ".xml")
                with open(ticket, "w", encoding="utf-8") as f:
                    f.write((ticket_text or example_ticket_text()).replace(EXAMPLE_FORM_PATH, form))
                if temp:
                    os.environ["TMPDIR"] = temp
                try:
                    run = self.run_form_job(package, ticket, label)
                finally:
                    os.environ["TMPDIR"] = self.temp
                xpse2e.check_run_is_clean(self, run)
                self.assertEqual(run.returncode, xpse2e.EXIT_FAILURE, run.describe())
                self.assertIn(package + ": filter ", run.stderr, "the message names the package")
                self.assertIn("xpsformcreate", run.stderr, "the message names the filter")
                self.assertIn(" asked to stop the job: the ", run.stderr)
                self.assertIn(words, run.stderr)
                self.assertNotIn("Win32 error", run.stderr, "a code the host has no words for")
                self.assertFalse(run.output_exists, run.describe())
                with open(good) as f:
                    self.assertEqual(f.read(), "the good form")
                self.assertEqual(os.listdir(forms), ["Letterhead.zfo"], "temporary files beside the form")
                self.assertEqual(os.listdir(self.temp), [], "temporary files left")
                self.assertEqual(os.listdir(long_folder), [])
                self.assertEqual(os.listdir(long_temp), [])

    def test_a_job_interrupted_before_its_form_is_stored_keeps_the_old_form(self):
        """SIGTERM while the form of a long first page is being made: xpspipe exits 143 and
        the form that was there stays; no temporary file is left. The signal goes once the
        form's temporary package exists, so that the form cannot have been stored yet."""
        big = "M 0,0 " + "L 1,1 " * (32 * 1024 * 1024 // 6)
        package = with_first_page(
            xpse2e.generate(os.path.join(self.dir, "base.xps"), pages=2), os.path.join(self.dir, "big.xps"),
            markup=lambda t: t.replace('<Path Data="M 0,0 L 48,0 48,48 0,48 Z"', '<Path Data="%s"' % big, 1))
        forms = os.path.join(self.dir, "forms")
        os.makedirs(forms)
        form = os.path.join(forms, "Letterhead.zfo")
        with open(form, "w") as f:
            f.write("the good form")
        ticket = write_ticket(os.path.join(self.dir, "big.xml"), form)
        out = os.path.join(self.dir, "out")
        os.makedirs(out)
        args = ["-f", xpse2e.filter_argument("formcreate"), "-j", ticket, package, os.path.join(out, "out.xps")]
        code, stderr, sent = xpse2e.interrupt_xpspipe(args, lambda pid: os.listdir(self.temp), signal.SIGTERM)
        self.assertTrue(sent, "the job ended before its form was begun")
        self.assertIsNone(next((m for m in xpse2e.SANITIZER_MARKERS if m in stderr), None), stderr)
        self.assertEqual(code, 128 + signal.SIGTERM, stderr)
        self.assertIn("interrupted by SIGTERM; no output written", stderr)
        with open(form, "rb") as f:
            self.assertEqual(f.read(), b"the good form", "the interrupted job replaced the form")
        self.assertEqual(os.listdir(forms), ["Letterhead.zfo"], "temporary files beside the form")
        self.assertEqual(os.listdir(self.temp), [], "temporary files left")
        self.assertEqual(os.listdir(out), [])

    def test_a_left_out_background_still_counts_for_the_paths_after_it(self):
        """A presentation page whose white background is asked to go: a white Path with a
        transform of its own is left out, and its transform ends the start of the page, so
        the white Path after it is kept."""
        top = "M 0,0 L 816,0 L 816,528 L 0,528 Z"
        bottom = "M 0,528 L 816,528 L 816,1056 L 0,1056 Z"
        backgrounds = ('<Path Fill="#FFFFFF" Data="%s"><Path.RenderTransform><MatrixTransform '
                       'Matrix="1,0,0,1,0,0"/></Path.RenderTransform></Path><Path Fill="#FFFFFF" Data="%s"/>'
                       % (top, bottom))
        package = with_first_page(
            xpse2e.generate(os.path.join(self.dir, "base.xps"), pages=2), os.path.join(self.dir, "slides.xps"),
            markup=lambda t: t.replace("</FixedPage.Resources>", "</FixedPage.Resources>" + backgrounds, 1))
        form = os.path.join(self.dir, "slides.zfo")
        ticket = write_ticket(
            os.path.join(self.dir, "slides.xml"), form,
            extra='<psf:Feature name="zodm:JobZOdmOverlayRemoveWBGonPPT"><psf:Option name="zodm:ON"/>'
                  '</psf:Feature><psf:Property name="zodm:ZOdmParentProcessName"><psf:Value '
                  'xsi:type="xsd:string">POWERPNT.EXE</psf:Value></psf:Property>')
        run = self.run_form_job(package, ticket, "slides")
        self.assert_cancelled_with_form(run, form, package)
        _, entries = form_entries(form)
        dictionary = next(n for n in entries if n.startswith("ZOForm_RD_"))
        root = xpse2e.parse_xml(entries[dictionary])
        white = [e.get("Data") for e in root.iter()
                 if e.tag == "{%s}Path" % XPS_NS and (e.get("Fill") or "").upper() == "#FFFFFF"]
        self.assertEqual(white, [bottom])


if __name__ == "__main__":
    xpse2e.main()
