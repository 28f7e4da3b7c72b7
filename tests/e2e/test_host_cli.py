"""The command line of xpspipe as a user meets it: exit codes, messages, tickets, and
that a failed run leaves no output and never damages an existing one."""

import os
import unittest

import xpse2e

FRAMEWORK_NS = "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework"
# The build's fake filter library (tests/host), whose class IDs choose how it ends a job.
FAKE_FILTER = "fake_filter.so"
FAKE_DELETE_JOB = "{0F0F0001-0000-4000-8000-000000000005}"
FAKE_FAIL_START = "{0F0F0001-0000-4000-8000-000000000006}"
FAKE_PASS_THROUGH = "{0F0F0001-0000-4000-8000-000000000001}"


def fake_filter(test_case):
    path = os.path.join(xpse2e.config().lib_dir, "..", "tests", "host", FAKE_FILTER)
    if not os.path.exists(path):
        test_case.skipTest("this build has no fake filter library")
    return os.path.normpath(path)


class CommandLineTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        gen = xpse2e.generator()
        cls.job_ticket = gen.print_ticket([("psk:JobCollateAllDocuments", "psk:Collated")])
        cls.sample = xpse2e.generate(os.path.join(cls.dir, "sample.xps"), pages=3, job_ticket=cls.job_ticket)
        cls.not_a_zip = os.path.join(cls.dir, "not-a-zip.xps")
        with open(cls.not_a_zip, "wb") as f:
            f.write(b"this is not a ZIP archive\n" * 10)

    def folder(self):
        return xpse2e.work_dir(self)

    def test_usage_errors_exit_2(self):
        out = os.path.join(self.folder(), "out.xps")
        cases = [
            ("no arguments", []),
            ("one file only", [self.sample]),
            ("unknown option", ["--no-such-option", self.sample, out]),
            ("filter without a name", [self.sample, out, "-f"]),
        ]
        for label, args in cases:
            with self.subTest(label):
                result = xpse2e.run_xpspipe_args(args, out)
                xpse2e.check_run_is_clean(self, result)
                self.assertEqual(result.returncode, xpse2e.EXIT_USAGE, result.describe())
                self.assertTrue(result.stderr.strip(), "no message: " + result.describe())
                self.assertFalse(os.path.exists(out), result.describe())

    def test_help_exits_0_with_usage(self):
        result = xpse2e.run_xpspipe_args(["--help"], os.path.join(self.folder(), "out.xps"))
        self.assertEqual(result.returncode, xpse2e.EXIT_OK, result.describe())
        self.assertIn("--filter", result.stdout + result.stderr)
        # How the base ticket and the job's own ticket differ.
        self.assertIn("the base ticket (-t) only fills in what the job's tickets leave open", result.stdout)
        self.assertIn("a setting given with -t alone changes nothing", result.stdout)

    def test_failures_name_the_input_and_leave_no_output(self):
        missing = os.path.join(self.dir, "missing.xps")
        folder_input = os.path.join(self.dir, "folder.xps")
        os.makedirs(folder_input, exist_ok=True)
        unreadable = os.path.join(self.dir, "unreadable.xps")
        with open(self.sample, "rb") as f, open(unreadable, "wb") as g:
            g.write(f.read())
        os.chmod(unreadable, 0)
        cases = [("missing input", missing, "No such file or directory"),
                 ("a folder as input", folder_input, "Is a directory"),
                 ("unreadable input", unreadable, "Permission denied"),
                 ("not a ZIP", self.not_a_zip, "is not a ZIP archive")]
        for label, path, says in cases:
            with self.subTest(label):
                if path == unreadable and os.access(path, os.R_OK):
                    self.skipTest("this user reads every file")
                out = os.path.join(self.folder(), "out.xps")
                result = xpse2e.run_xpspipe(path, out)
                xpse2e.check_run_is_clean(self, result)
                self.assertEqual(result.returncode, xpse2e.EXIT_FAILURE, result.describe())
                self.assertIn(path + ": " + says, result.stderr, result.describe())
                self.assertFalse(result.output_exists, result.describe())

    def test_a_ticket_that_is_no_print_schema_print_ticket_is_a_usage_error(self):
        folder = self.folder()
        cases = [
            ("capabilities", '<psf:PrintCapabilities xmlns:psf="%s"/>' % FRAMEWORK_NS),
            ("another namespace", '<psf:PrintTicket xmlns:psf="urn:not-the-print-schema"/>'),
            ("no namespace", "<PrintTicket/>"),
        ]
        for label, markup in cases:
            ticket = os.path.join(folder, label.replace(" ", "-") + ".xml")
            with open(ticket, "w") as f:
                f.write(markup)
            for option in ("--ticket", "--job-ticket"):
                with self.subTest(label, option=option):
                    out = os.path.join(folder, "out.xps")
                    result = xpse2e.run_xpspipe(self.sample, out, extra_args=[option, ticket])
                    xpse2e.check_run_is_clean(self, result)
                    self.assertEqual(result.returncode, xpse2e.EXIT_USAGE, result.describe())
                    self.assertIn(ticket + ": the root element is not a Print Schema PrintTicket",
                                  result.stderr, result.describe())
                    self.assertFalse(result.output_exists, result.describe())

    def test_a_deleted_job_and_a_failed_filter_name_the_filter_and_its_hresult(self):
        library = fake_filter(self)
        cases = [
            ("deleted", FAKE_DELETE_JOB, xpse2e.EXIT_DELETED, "the job was deleted by filter " + library),
            ("failed", FAKE_FAIL_START, xpse2e.EXIT_FAILURE, "filter " + library + " failed"),
        ]
        for label, clsid, code, says in cases:
            with self.subTest(label):
                out = os.path.join(self.folder(), "out.xps")
                result = xpse2e.run_xpspipe(self.sample, out, filters=[library + "@" + clsid], use_names=True)
                xpse2e.check_run_is_clean(self, result)
                self.assertEqual(result.returncode, code, result.describe())
                self.assertIn(says + " (HRESULT 0x80004005: Unspecified error)", result.stderr, result.describe())
                self.assertFalse(result.output_exists, result.describe())

    def test_failed_run_keeps_an_existing_output(self):
        out = os.path.join(self.folder(), "out.xps")
        with open(out, "wb") as f:
            f.write(b"earlier output")
        result = xpse2e.run_xpspipe(self.not_a_zip, out)
        xpse2e.check_run_is_clean(self, result)
        self.assertEqual(result.returncode, xpse2e.EXIT_FAILURE, result.describe())
        with open(out, "rb") as f:
            self.assertEqual(f.read(), b"earlier output")

    def test_successful_run_replaces_an_existing_output(self):
        out = os.path.join(self.folder(), "out.xps")
        with open(out, "wb") as f:
            f.write(b"earlier output")
        result = xpse2e.run_xpspipe(self.sample, out)
        xpse2e.assert_succeeded(self, result)
        self.assertEqual(len(xpse2e.Package(out).pages()), 3)

    def test_job_ticket_replaces_the_sequence_ticket(self):
        folder = self.folder()
        ticket = xpse2e.write_ticket(os.path.join(folder, "job.xml"), [("psk:JobCollateAllDocuments",
                                                                       "psk:Uncollated")])
        out = os.path.join(folder, "out.xps")
        result = xpse2e.run_xpspipe(self.sample, out, job_ticket=ticket)
        xpse2e.assert_succeeded(self, result)
        package = xpse2e.assert_well_formed_package(self, out)
        written = package.print_ticket(package.sequence())
        self.assertIsNotNone(written, "the output's sequence has no print ticket")
        options = [e.get("name") for e in xpse2e.parse_xml(written).iter() if xpse2e.local(e.tag) == "Option"]
        self.assertEqual(options, ["psk:Uncollated"])

    def test_sequence_ticket_passes_unchanged_without_a_job_ticket(self):
        out = os.path.join(self.folder(), "out.xps")
        result = xpse2e.run_xpspipe(self.sample, out)
        xpse2e.assert_succeeded(self, result)
        package = xpse2e.Package(out)
        self.assertEqual(package.print_ticket(package.sequence()), self.job_ticket)

    def test_base_ticket_printer_and_progress(self):
        folder = self.folder()
        base = xpse2e.write_ticket(os.path.join(folder, "base.xml"), [("psk:PageOrientation", "psk:Portrait")])
        plain = xpse2e.run_xpspipe(self.sample, os.path.join(folder, "plain.xps"))
        xpse2e.assert_succeeded(self, plain)
        result = xpse2e.run_xpspipe(self.sample, os.path.join(folder, "out.xps"), ticket=base,
                                    printer="Office printer", progress=True)
        xpse2e.assert_succeeded(self, result)
        self.assertTrue(result.stderr.strip(), "--progress reported nothing")
        xpse2e.assert_stable(self, plain.output, result.output)

    def test_filters_by_name(self):
        for name in xpse2e.FILTER_LIBRARIES:
            with self.subTest(name):
                xpse2e.require_filters(self, [name])
                out = os.path.join(self.folder(), "out.xps")
                result = xpse2e.run_xpspipe(self.sample, out, filters=[name], use_names=True)
                xpse2e.assert_succeeded(self, result)

    def test_unknown_filter_is_refused(self):
        out = os.path.join(self.folder(), "out.xps")
        # Every filter that cannot be loaded is a usage error, whatever the reason.
        cases = [
            ("unknown name", "nosuchfilter", "is not a filter name"),
            ("missing library", "/nonexistent/libx.so", "is not a library of this system"),
            ("missing library with a class", "/nonexistent/libx.so@" + FAKE_PASS_THROUGH,
             "/nonexistent/libx.so: No such file or directory"),
            ("a package as a library", self.sample + "@" + FAKE_PASS_THROUGH,
             self.sample + ": it is not a loadable shared object"),
            ("a folder as a library", self.dir + "@" + FAKE_PASS_THROUGH, self.dir + ": it is not a file"),
        ]
        for label, name, says in cases:
            with self.subTest(label):
                result = xpse2e.run_xpspipe(self.sample, out, filters=[name], use_names=True)
                xpse2e.check_run_is_clean(self, result)
                self.assertEqual(result.returncode, xpse2e.EXIT_USAGE, result.describe())
                self.assertIn(says, result.stderr, result.describe())
                self.assertFalse(result.output_exists, result.describe())


if __name__ == "__main__":
    xpse2e.main()
