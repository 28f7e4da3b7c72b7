"""Where xpspipe writes, and what a signal leaves behind. An OUTPUT that is no regular file
(a FIFO, a character device, a folder) or is the input itself (also through a hard or a
symbolic link) is refused with exit 2 before anything is read, and nothing on disk
changes; a symbolic link as OUTPUT is written through, as cp does; SIGINT and SIGTERM in
the middle of a long job end it with 128 + the signal and leave no file in the output
folder, and so does SIGKILL, which the process never sees: the output is a file of no name
until the run succeeds."""

import os
import shutil
import signal
import stat
import tempfile
import unittest

import xpse2e

# Long enough that a signal lands in mid-job, through filters, on every build.
SIGNAL_JOB_PAGES = 20000
# Bytes of temporary output that show the pages are flowing to the writer.
MID_JOB_BYTES = 64 * 1024


def bytes_written_in(pid, folder):
    """The size of the largest file that process pid holds open in folder, whether it has a
    name there or none yet (an unnamed file shows as "FOLDER/#INODE (deleted)")."""
    folder = os.path.realpath(folder) + "/"
    fds = "/proc/%d/fd" % pid
    largest = 0
    try:
        open_files = os.listdir(fds)
    except OSError:
        return 0
    for fd in open_files:
        try:
            if os.readlink(os.path.join(fds, fd)).startswith(folder):
                largest = max(largest, os.stat(os.path.join(fds, fd)).st_size)
        except OSError:
            pass
    return largest


def kind_of(path):
    mode = os.lstat(path).st_mode
    return stat.S_IFMT(mode)


class OutputTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        cls.sample = xpse2e.generate(os.path.join(cls.dir, "sample.xps"), pages=2)

    def test_an_output_that_is_no_regular_file_or_is_the_input_is_refused(self):
        folder = xpse2e.work_dir(self)
        job = shutil.copy(self.sample, os.path.join(folder, "in.xps"))
        with open(job, "rb") as f:
            job_bytes = f.read()
        # A missing input: the refusal names the output, so nothing was read first.
        missing = os.path.join(folder, "missing.xps")
        fifo = os.path.join(folder, "fifo")
        os.mkfifo(fifo)
        sub = os.path.join(folder, "folder")
        os.mkdir(sub)
        hard = os.path.join(folder, "hard.xps")
        os.link(job, hard)
        soft = os.path.join(folder, "soft.xps")
        os.symlink(job, soft)
        device = os.path.join(folder, "device")
        try:
            os.mknod(device, stat.S_IFCHR | 0o600, os.makedev(1, 3))
        except OSError:
            device = None
        cases = [
            ("a FIFO", fifo, missing, "is a FIFO"),
            ("a character device made here", device, missing, "is a character device"),
            ("/dev/null", "/dev/null", missing, "is a character device"),
            ("a folder", sub, missing, "is a folder"),
            ("the input itself", job, job, "is the input"),
            ("a hard link to the input", hard, job, "is the input"),
            ("a symbolic link to the input", soft, job, "is the input"),
        ]
        before = {name: kind_of(os.path.join(folder, name)) for name in os.listdir(folder)}
        for label, output, source, says in cases:
            with self.subTest(label):
                if output is None:
                    self.skipTest("mknod is not permitted here")
                kind = kind_of(output)
                result = xpse2e.run_xpspipe(source, output, filters=[f for f in ("pattern",)
                                                                     if f in xpse2e.config().filters])
                xpse2e.check_run_is_clean(self, result)
                self.assertEqual(result.returncode, xpse2e.EXIT_USAGE, result.describe())
                self.assertIn(output + " " + says, result.stderr, result.describe())
                self.assertEqual(kind_of(output), kind, "the output changed its kind")
                self.assertEqual({n: kind_of(os.path.join(folder, n)) for n in os.listdir(folder)}, before)
                with open(job, "rb") as f:
                    self.assertEqual(f.read(), job_bytes, "the input changed")

    def test_a_symbolic_link_as_output_is_written_through(self):
        folder = xpse2e.work_dir(self)
        targets = os.path.join(folder, "targets")
        links = os.path.join(folder, "links")
        os.mkdir(targets)
        os.mkdir(links)
        target = os.path.join(targets, "job.xps")
        with open(target, "wb") as f:
            f.write(b"earlier output")
        os.chmod(target, 0o640)
        link = os.path.join(links, "out.xps")
        os.symlink(target, link)
        chain = os.path.join(links, "chain.xps")
        os.symlink("out.xps", chain)
        result = xpse2e.run_xpspipe(self.sample, chain)
        xpse2e.assert_succeeded(self, result)
        self.assertTrue(os.path.islink(chain) and os.path.islink(link), "a link was replaced")
        self.assertEqual(os.readlink(link), target)
        self.assertEqual(sorted(os.listdir(targets)), ["job.xps"], "files left beside the target")
        self.assertEqual(sorted(os.listdir(links)), ["chain.xps", "out.xps"])
        self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o640, "the target lost its permissions")
        xpse2e.assert_well_formed_package(self, target)
        xpse2e.assert_same_rendering(self, xpse2e.render(self.sample, os.path.join(folder, "in")),
                                     xpse2e.render(target, os.path.join(folder, "out")), "written through")


class SignalTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        cls.job = xpse2e.generate(os.path.join(cls.dir, "long.xps"), pages=SIGNAL_JOB_PAGES, image_every=100)

    def interrupt(self, number, filters):
        """Runs the long job, sends the signal once the output is being written, and gives
        (exit code, stderr, files left in the output folder)."""
        out_dir = tempfile.mkdtemp(prefix="signal-", dir=self.dir)
        args = []
        for f in filters:
            args += ["-f", xpse2e.filter_argument(f)]
        args += [self.job, os.path.join(out_dir, "out.xps")]
        code, stderr, sent = xpse2e.interrupt_xpspipe(
            args, lambda pid: bytes_written_in(pid, out_dir) >= MID_JOB_BYTES, number)
        self.assertTrue(sent, "the job ended or never wrote before the signal")
        return code, stderr, os.listdir(out_dir)

    def test_sigint_and_sigterm_in_mid_job_leave_no_file(self):
        filters = [f for f in ("layout", "pattern") if f in xpse2e.config().filters]
        for number in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=number.name):
                code, stderr, left = self.interrupt(number, filters)
                self.assertIsNone(next((m for m in xpse2e.SANITIZER_MARKERS if m in stderr), None), stderr)
                self.assertEqual(code, 128 + number, stderr)
                self.assertIn("interrupted by %s; no output written" % number.name, stderr)
                self.assertEqual(left, [], "files left in the output folder")

    def test_sigkill_in_mid_job_leaves_no_file(self):
        filters = [f for f in ("layout", "pattern") if f in xpse2e.config().filters]
        code, stderr, left = self.interrupt(signal.SIGKILL, filters)
        self.assertEqual(code, -signal.SIGKILL, stderr)
        self.assertEqual(left, [], "files left in the output folder")


if __name__ == "__main__":
    xpse2e.main()
