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
itself, and what it pointed to is never written."""

import os
import re
import struct
import subprocess
import unittest
import zipfile

import xpse2e

EXAMPLE_TICKET = os.path.join("examples", "tickets", "formcreate.xml")
EXAMPLE_FORM_PATH = "/tmp/Letterhead.zfo"
HEADER_SIZE = 224
DICTIONARY_TYPE = "application/vnd.ms-package.xps-resourcedictionary+xml"
REQUIRED_RESOURCE = "http://schemas.microsoft.com/xps/2005/06/required-resource"
FORM_REFERENCE = re.compile(r"/Resource/Form/([^\"\s]+)")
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

    def assert_cancelled_with_form(self, run, form_path, package):
        xpse2e.check_run_is_clean(self, run)
        self.assertEqual(run.returncode, xpse2e.EXIT_CANCELLED, run.describe())
        self.assertFalse(run.output_exists, "an output package: " + run.describe())
        self.assertEqual(os.listdir(self.temp), [], "temporary files left")
        self.check_form(form_path, package)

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

        # The form dictionary parses and holds the page as the brush ZOFormKey.
        ok, message = xpse2e.check_xml_with_xmllint(entries[dictionary])
        self.assertTrue(ok, message)
        root = xpse2e.parse_xml(entries[dictionary])
        self.assertEqual(xpse2e.local(root.tag), "ResourceDictionary")
        brushes = [e for e in root.iter() if xpse2e.local(e.tag) == "VisualBrush"]
        self.assertEqual(len(brushes), 1)
        self.assertIn("ZOFormKey", brushes[0].attrib.values())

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
            for reference in FORM_REFERENCE.findall(entries[entry].decode("utf-8")):
                self.assertIn(reference, entries, "%s names a part that is not in the form" % entry)
        return entries

    def test_the_example_job(self):
        """The issue's own command, with the ticket as it stands in examples/."""
        if os.path.lexists(EXAMPLE_FORM_PATH):
            self.skipTest(EXAMPLE_FORM_PATH + " exists already; not replaced by a test")
        self.addCleanup(lambda: os.path.lexists(EXAMPLE_FORM_PATH) and os.remove(EXAMPLE_FORM_PATH))
        ticket = os.path.join(xpse2e.config().source_dir, EXAMPLE_TICKET)
        run = self.run_form_job(self.sample, ticket)
        self.assert_cancelled_with_form(run, EXAMPLE_FORM_PATH, self.sample)
        self.assertIn("sample.xps", run.stderr)

    def test_generated_and_real_documents(self):
        jobs = [("sample", self.sample)]
        jobs += [(os.path.basename(p), p) for p in xpse2e.config().corpus_files("real")]
        generated = os.path.join(self.dir, "obfuscated.xps")
        xpse2e.generate(generated, pages=2, obfuscate_font=True, relative=True)
        jobs.append(("obfuscated", generated))
        self.assertGreater(len(jobs), 2, "no real documents in the corpus")
        for label, package in jobs:
            with self.subTest(package=label):
                forms = os.path.join(self.dir, "forms-" + label)
                os.makedirs(forms)
                form = os.path.join(forms, "Letterhead.zfo")
                ticket = write_ticket(os.path.join(self.dir, label + ".xml"), form)
                run = self.run_form_job(package, ticket, label)
                self.assert_cancelled_with_form(run, form, package)
                self.assertEqual(os.listdir(forms), ["Letterhead.zfo"], "temporary files beside the form")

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


if __name__ == "__main__":
    xpse2e.main()
