"""Shared helpers of the end-to-end tests: real filter libraries through the real host.

Each test file is a plain unittest module that ends with

    if __name__ == "__main__":
        xpse2e.main()

and is registered with CTest by tests/e2e/CMakeLists.txt (every test_*.py file), which
passes the paths the helpers need:

    python3 test_x.py --xpspipe PATH --lib-dir DIR --corpus DIR --source-dir DIR --work-dir DIR

The helpers:
  - config():              the paths above (CONFIG after main() parsed them);
  - test_filter_library(): the path of a test filter library from the environment;
  - run_xpspipe():         one run of the host with filters and tickets, with a timeout, a check
                           for sanitizer reports and for leftover temporary files;
  - check_broken_packages(): broken packages through the host, each a clear error or an
                           output that renders;
  - generate():            a sample package from tools/make_sample_xps.py (page_colour,
                           CORNER_COLOURS and the geometry constants come from there too);
  - render(), xpstopng():  pages as Image objects from `mutool draw` (PNM), and a check that
                           libgxps opens every document;
  - compare_images(), assert_same_rendering(), find_colour_boxes(), crop(), join_images():
                           pictures (sheet_check.py beside this file finds the pages of a
                           job on N-up sheets);
  - Package:               the parts of a package (zipfile), its pages in order, XML checks;
  - assert_stable():       two outputs equal byte for byte, apart from part names that carry
                           the time;
  - assert_document_parts_kept(): what a pass-through keeps beside the pages (core
                           properties, thumbnails, DocumentStructure, StoryFragments, LinkTargets,
                           restricted fonts of pages and documents) came out as it went in,
                           and signatures were dropped with one line on stderr.
Only the Python 3 standard library and the Debian tools mupdf-tools, libgxps-utils,
libxml2-utils and unzip are used.
"""

import argparse
import concurrent.futures
import dataclasses
import os
import posixpath
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import xml.etree.ElementTree as ET
import zipfile

# ---------------------------------------------------------------------------------------
# Configuration


@dataclasses.dataclass
class Config:
    xpspipe: str = None
    lib_dir: str = None
    corpus: str = None
    source_dir: str = None
    work_dir: str = None
    # Filters whose libraries this build makes; tests of the others are skipped.
    filters: tuple = ()

    @property
    def tools_dir(self):
        return os.path.join(self.source_dir, "tools")

    def corpus_files(self, folder, required=True):
        """Every .xps below corpus/folder, sorted, as absolute paths. Without the corpus
        (a clone with no ../shared beside it) a test that requires it is skipped, and the
        others get no corpus files."""
        root = os.path.join(self.corpus, folder)
        if not os.path.isdir(root):
            if required:
                raise unittest.SkipTest("no XPS corpus at " + root)
            return []
        found = []
        for dirpath, _, files in os.walk(root):
            found += [os.path.join(dirpath, f) for f in files if f.lower().endswith(".xps")]
        return sorted(found)


CONFIG = Config()
_HERE = os.path.dirname(os.path.abspath(__file__))

# A run that takes longer than this is a hang: the largest package of the corpus passes in
# well under a second.
RUN_TIMEOUT_SECONDS = 120
RENDER_TIMEOUT_SECONDS = 120
# Render resolution of the comparisons: enough to see a moved or missing mark or line of
# text, small enough to keep the suite quick.
DEFAULT_RESOLUTION = 36

# The filters by the names xpspipe knows, with their library files.
FILTER_LIBRARIES = {
    "layout": "xpslayout.so",
    "formcreate": "xpsformcreate.so",
    "pattern": "xpspattern.so",
}
# The runs that must leave every page as it was when the ticket asks for nothing.
PASS_THROUGH_PIPELINES = [(), ("layout",), ("formcreate",), ("pattern",)]

EXIT_OK, EXIT_FAILURE, EXIT_USAGE, EXIT_CANCELLED, EXIT_DELETED = 0, 1, 2, 3, 4

SANITIZER_MARKERS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                     "WARNING: ThreadSanitizer", "ERROR: ThreadSanitizer")


def config():
    return CONFIG


def parse_args(argv):
    """Fill CONFIG from --xpspipe ... and give back the arguments left for unittest."""
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--xpspipe", default=os.environ.get("XPSPIPE"))
    parser.add_argument("--lib-dir", default=os.environ.get("XPS_LIB_DIR"))
    parser.add_argument("--corpus", default=os.environ.get("XPS_CORPUS_DIR"))
    parser.add_argument("--source-dir", default=os.path.normpath(os.path.join(_HERE, "..", "..")))
    parser.add_argument("--work-dir", default=os.environ.get("XPS_E2E_WORK_DIR"))
    parser.add_argument("--filters", default=",".join(FILTER_LIBRARIES),
                        help="comma-separated names of the filters the build makes")
    args, rest = parser.parse_known_args(argv[1:])
    CONFIG.xpspipe = args.xpspipe
    CONFIG.lib_dir = args.lib_dir
    CONFIG.source_dir = os.path.abspath(args.source_dir)
    CONFIG.corpus = args.corpus or os.path.join(CONFIG.source_dir, "..", "shared", "corpus")
    CONFIG.work_dir = args.work_dir or tempfile.gettempdir()
    CONFIG.filters = tuple(f for f in args.filters.split(",") if f)
    os.makedirs(CONFIG.work_dir, exist_ok=True)
    return [argv[0]] + rest


def main():
    argv = parse_args(sys.argv)
    missing = [n for n, v in (("--xpspipe", CONFIG.xpspipe), ("--lib-dir", CONFIG.lib_dir)) if not v]
    if missing:
        sys.exit("missing " + ", ".join(missing))
    unittest.main(argv=argv, verbosity=2)


def work_dir(test_case):
    """A fresh folder for one test, removed at its end (kept when XPS_E2E_KEEP is set)."""
    path = tempfile.mkdtemp(prefix=test_case.id().rsplit(".", 1)[-1] + "-", dir=CONFIG.work_dir)
    if not os.environ.get("XPS_E2E_KEEP"):
        test_case.addCleanup(shutil.rmtree, path, True)
    return path


def class_work_dir(test_class):
    """A fresh folder for a test class (call from setUpClass), removed after its last test."""
    path = tempfile.mkdtemp(prefix=test_class.__name__ + "-", dir=CONFIG.work_dir)
    if not os.environ.get("XPS_E2E_KEEP"):
        test_class.addClassCleanup(shutil.rmtree, path, True)
    return path


def parallel_map(function, items, workers=None):
    """function over items on a thread pool (the work is in child processes), in order."""
    workers = workers or min(8, os.cpu_count() or 2)
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        return list(pool.map(function, items))


# ---------------------------------------------------------------------------------------
# Running xpspipe


def require_filters(test_case, filters):
    """Skip the test when the build makes no library for one of the filters."""
    missing = [f for f in filters if f in FILTER_LIBRARIES and f not in CONFIG.filters]
    if missing:
        test_case.skipTest("this build makes no library for " + ", ".join(missing))


def test_filter_library(variable="XPS_LAYOUT_TEST_FILTER"):
    """The path of a test filter library that tests/e2e/CMakeLists.txt passes in the
    environment variable; raises unittest.SkipTest when the build made none."""
    library = os.environ.get(variable)
    if not library or not os.path.exists(library):
        raise unittest.SkipTest("no test filter library (%s)" % variable)
    return library


def filter_argument(name):
    """The -f argument for a filter: a library of the build tree for a known name."""
    if name in FILTER_LIBRARIES and CONFIG.lib_dir:
        return os.path.join(CONFIG.lib_dir, FILTER_LIBRARIES[name])
    return name


@dataclasses.dataclass
class Run:
    args: list
    returncode: int
    stdout: str
    stderr: str
    output: str
    timed_out: bool = False
    new_files: list = dataclasses.field(default_factory=list)  # beside the output, made by the run

    @property
    def output_exists(self):
        return os.path.exists(self.output)

    def describe(self):
        return "%s\nexit %s%s\nstderr:\n%s" % (" ".join(self.args), self.returncode,
                                               " (timed out)" if self.timed_out else "", self.stderr[-4000:])

    def sanitizer_report(self):
        return next((m for m in SANITIZER_MARKERS if m in self.stderr), None)


def _sanitizer_environment():
    env = dict(os.environ)
    # A sanitizer report must not pass for the host's own failure code 1.
    env["ASAN_OPTIONS"] = "exitcode=86:abort_on_error=0:" + env.get("ASAN_OPTIONS", "")
    env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1:exitcode=86:" + env.get("UBSAN_OPTIONS", "")
    return env


def run_xpspipe(input_path, output_path, filters=(), ticket=None, job_ticket=None, printer=None,
                progress=False, extra_args=(), timeout=RUN_TIMEOUT_SECONDS, use_names=False):
    """Run xpspipe once. filters are names (layout, formcreate, pattern) or library paths;
    with use_names the names are passed as they are, else as the build tree's libraries.
    Files that appear beside the output are listed in Run.new_files: runs that go on at the
    same time need output folders of their own."""
    args = [CONFIG.xpspipe]
    for f in filters:
        args += ["-f", f if use_names else filter_argument(f)]
    if ticket:
        args += ["--ticket", ticket]
    if job_ticket:
        args += ["--job-ticket", job_ticket]
    if printer:
        args += ["--printer", printer]
    if progress:
        args.append("--progress")
    args += list(extra_args) + [input_path, output_path]
    return run_xpspipe_args(args[1:], output_path, timeout)


def run_xpspipe_args(arguments, output_path, timeout=RUN_TIMEOUT_SECONDS):
    """Run xpspipe with the arguments as given; output_path is where the output would go."""
    args = [CONFIG.xpspipe] + list(arguments)
    folder = os.path.dirname(os.path.abspath(output_path))
    before = set(os.listdir(folder)) if os.path.isdir(folder) else set()
    try:
        proc = subprocess.run(args, capture_output=True, timeout=timeout, env=_sanitizer_environment())
        run = Run(args, proc.returncode, proc.stdout.decode("utf-8", "replace"),
                  proc.stderr.decode("utf-8", "replace"), output_path)
    except subprocess.TimeoutExpired as e:
        run = Run(args, None, (e.stdout or b"").decode("utf-8", "replace"),
                  (e.stderr or b"").decode("utf-8", "replace"), output_path, timed_out=True)
    if os.path.isdir(folder):
        output_name = os.path.basename(output_path)
        run.new_files = sorted(set(os.listdir(folder)) - before - {output_name})
    return run


def interrupt_xpspipe(arguments, ready, number, timeout=RUN_TIMEOUT_SECONDS):
    """Run xpspipe with the arguments as given and send it signal number as soon as
    ready(pid) answers true while it still runs. Gives (exit code, stderr, whether the
    signal was sent); a run that ends first, or is not ready within timeout, gets none."""
    args = [CONFIG.xpspipe] + list(arguments)
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            env=_sanitizer_environment())
    sent = False
    try:
        deadline = time.monotonic() + timeout
        while proc.poll() is None and time.monotonic() < deadline:
            if ready(proc.pid):
                proc.send_signal(number)
                sent = True
                break
            time.sleep(0.002)
        _, stderr = proc.communicate(timeout=60)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.communicate()
    return proc.returncode, stderr.decode("utf-8", "replace"), sent


def check_run_is_clean(test_case, run):
    """No hang, no sanitizer report, no temporary file left beside the output."""
    test_case.assertFalse(run.timed_out, "hang: " + run.describe())
    report = run.sanitizer_report()
    test_case.assertIsNone(report, "sanitizer report: " + run.describe())
    test_case.assertNotIn(run.returncode, (None, 86), run.describe())
    test_case.assertGreaterEqual(run.returncode, 0, "killed by a signal: " + run.describe())
    test_case.assertEqual(run.new_files, [], "files left beside the output: " + run.describe())


def assert_succeeded(test_case, run):
    check_run_is_clean(test_case, run)
    test_case.assertEqual(run.returncode, EXIT_OK, run.describe())
    test_case.assertTrue(run.output_exists, "no output: " + run.describe())


def check_broken_packages(test_case, packages, folder, tag, filters=(), job_ticket=None,
                          **subtest):
    """Every package through xpspipe with filters (and job_ticket), each in a folder of its
    own under folder: no hang, no sanitizer report; either a clear error (exit 1, a message
    that names the package, no output file) or an output that mutool renders. subtest names
    the case beside the package; the count of each outcome is printed under tag."""
    broken = os.path.join(CONFIG.corpus, "broken")

    def run(path):
        label = os.path.relpath(path, broken)
        out = os.path.join(folder, label.replace("/", "_"))
        os.makedirs(out)
        result = run_xpspipe(path, os.path.join(out, "out.xps"), filters=filters,
                             job_ticket=job_ticket)
        render_error = None
        if result.returncode == EXIT_OK and result.output_exists:
            try:
                render(result.output, os.path.join(out, "render"), resolution=12)
            except RenderError as e:
                render_error = str(e)
        return label, path, result, render_error

    outcomes = {"failed cleanly": 0, "passed": 0}
    for label, path, result, render_error in parallel_map(run, packages):
        with test_case.subTest(**subtest, package=label):
            check_run_is_clean(test_case, result)
            test_case.assertIn(result.returncode, (EXIT_OK, EXIT_FAILURE), result.describe())
            if result.returncode == EXIT_FAILURE:
                test_case.assertFalse(result.output_exists,
                                      "output left after a failure: " + result.describe())
                test_case.assertIn(os.path.basename(path), result.stderr,
                                   "the message does not name the package: " + result.describe())
                outcomes["failed cleanly"] += 1
            else:
                test_case.assertTrue(result.output_exists, result.describe())
                test_case.assertIsNone(render_error, result.describe())
                outcomes["passed"] += 1
    print("\n%s: %s of %d packages" % (tag, outcomes, len(packages)))


# ---------------------------------------------------------------------------------------
# Sample packages


def generator():
    """The module tools/make_sample_xps.py."""
    if CONFIG.tools_dir not in sys.path:
        sys.path.insert(0, CONFIG.tools_dir)
    import make_sample_xps
    return make_sample_xps


def generate(path, **options):
    """Write a sample package: options are the fields of make_sample_xps.Options."""
    gen = generator()
    gen.write_package(path, gen.Options(**options))
    return path


def write_ticket(path, features):
    """A print ticket file from (feature, option) pairs such as ("zodm:JobZOdmPrintQualityPattern", "zodm:Fine")."""
    with open(path, "wb") as f:
        f.write(generator().print_ticket(features))
    return path


# ---------------------------------------------------------------------------------------
# Pictures


@dataclasses.dataclass
class Image:
    width: int
    height: int
    channels: int
    data: bytes

    def pixel(self, x, y):
        i = (y * self.width + x) * self.channels
        return tuple(self.data[i:i + self.channels])


def crop(image, left, top, right, bottom):
    """The part of image from (left, top) up to (right, bottom), exclusive."""
    rows = []
    row_bytes = image.width * image.channels
    for y in range(top, bottom):
        start = y * row_bytes + left * image.channels
        rows.append(image.data[start:start + (right - left) * image.channels])
    return Image(right - left, bottom - top, image.channels, b"".join(rows))


def join_images(grid):
    """One image of a grid of images (a list of rows, each a list of images from the left);
    the images of a row share a height, the rows a width."""
    rows = []
    for line in grid:
        for y in range(line[0].height):
            rows.append(b"".join(i.data[y * i.width * i.channels:(y + 1) * i.width * i.channels]
                                 for i in line))
    width = sum(i.width for i in grid[0])
    return Image(width, sum(line[0].height for line in grid), grid[0][0].channels, b"".join(rows))


def read_pnm(path):
    """A binary PGM (P5), PPM (P6) or PAM (P7) with 8-bit samples."""
    with open(path, "rb") as f:
        data = f.read()
    magic = data[:2]
    if magic == b"P7":
        end = data.index(b"ENDHDR\n") + len(b"ENDHDR\n")
        fields = dict(line.split(b" ", 1) for line in data[3:end - 7].splitlines() if b" " in line)
        width, height = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])
        channels, maxval = int(fields[b"DEPTH"]), int(fields[b"MAXVAL"])
        pixels = data[end:]
    elif magic in (b"P5", b"P6"):
        tokens, pos = [], 2
        while len(tokens) < 3:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            tokens.append(int(data[start:pos]))
        pos += 1  # the single white space after the maximum value
        width, height, maxval = tokens
        channels = 1 if magic == b"P5" else 3
        pixels = data[pos:]
    else:
        raise ValueError("%s: not a binary PNM/PAM file" % path)
    if maxval != 255:
        raise ValueError("%s: only 8-bit samples are read" % path)
    if len(pixels) < width * height * channels:
        raise ValueError("%s: truncated" % path)
    return Image(width, height, channels, bytes(pixels[:width * height * channels]))


class RenderError(Exception):
    pass


def render(xps_path, out_dir, resolution=DEFAULT_RESOLUTION, timeout=RENDER_TIMEOUT_SECONDS):
    """Every page of the package, rendered by `mutool draw` in RGB. Raises RenderError when
    mutool fails or renders no page."""
    os.makedirs(out_dir, exist_ok=True)
    pattern = os.path.join(out_dir, "page%d.pnm")
    args = ["mutool", "draw", "-q", "-F", "pnm", "-c", "rgb", "-r", str(resolution), "-o", pattern, xps_path]
    try:
        proc = subprocess.run(args, capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise RenderError("mutool draw timed out on %s" % xps_path)
    pages = []
    while os.path.exists(pattern % (len(pages) + 1)):
        pages.append(read_pnm(pattern % (len(pages) + 1)))
    if proc.returncode != 0 or not pages:
        raise RenderError("mutool draw %s: exit %d, %d pages\n%s" % (
            xps_path, proc.returncode, len(pages), proc.stderr.decode("utf-8", "replace")[-2000:]))
    return pages


def render_messages(xps_path, timeout=RENDER_TIMEOUT_SECONDS):
    """mutool's warnings and errors for a package (renders to nothing)."""
    proc = subprocess.run(["mutool", "draw", "-F", "pnm", "-r", "10", "-o", "/dev/null", xps_path],
                          capture_output=True, timeout=timeout)
    lines = proc.stderr.decode("utf-8", "replace").splitlines()
    return [l for l in lines if not l.startswith("page ") and "ICC support is not available" not in l]


def xpstopng(xps_path, out_dir, documents, resolution=12, timeout=RENDER_TIMEOUT_SECONDS):
    """Render every document with libgxps's xpstopng; returns the number of pages per document.
    Raises RenderError when it fails or renders no page of a document."""
    counts = []
    for d in range(1, documents + 1):
        prefix = os.path.join(out_dir, "gxps-d%d" % d)
        os.makedirs(out_dir, exist_ok=True)
        proc = subprocess.run(["xpstopng", "-r", str(resolution), "-d", str(d), xps_path, prefix],
                              capture_output=True, timeout=timeout)
        made = [f for f in os.listdir(out_dir) if f.startswith("gxps-d%d-" % d)]
        if proc.returncode != 0 or not made:
            raise RenderError("xpstopng -d %d %s: exit %d\n%s" % (d, xps_path, proc.returncode,
                                                                  proc.stderr.decode("utf-8", "replace")[-2000:]))
        counts.append(len(made))
    return counts


@dataclasses.dataclass
class Difference:
    same_size: bool
    max_delta: int = 0
    differing: int = 0  # pixels where a channel differs by more than the tolerance
    pixels: int = 0

    @property
    def fraction(self):
        return self.differing / self.pixels if self.pixels else 0.0


def compare_images(a, b, channel_tolerance=24):
    """Pixels of a and b compared channel by channel."""
    if (a.width, a.height, a.channels) != (b.width, b.height, b.channels):
        return Difference(False)
    if a.data == b.data:
        return Difference(True, 0, 0, a.width * a.height)
    ch = a.channels
    max_delta = 0
    differing = 0
    da, db = a.data, b.data
    for i in range(0, len(da), ch):
        worst = max(abs(da[i + k] - db[i + k]) for k in range(ch))
        if worst > max_delta:
            max_delta = worst
        if worst > channel_tolerance:
            differing += 1
    return Difference(True, max_delta, differing, a.width * a.height)


# Anti-aliasing may move an edge by a pixel when the same page is drawn in another
# arrangement of the same markup; more than this share of changed pixels is a change.
DEFAULT_MAX_DIFFERING_FRACTION = 0.001


def assert_same_rendering(test_case, expected, actual, what="", channel_tolerance=24,
                          max_fraction=DEFAULT_MAX_DIFFERING_FRACTION):
    """Two lists of rendered pages: same count, sizes and pictures within the tolerance."""
    test_case.assertEqual(len(actual), len(expected), "%s: page count" % what)
    for i, (e, a) in enumerate(zip(expected, actual)):
        diff = compare_images(e, a, channel_tolerance)
        test_case.assertTrue(diff.same_size, "%s: page %d is %dx%d, expected %dx%d" % (
            what, i + 1, a.width, a.height, e.width, e.height))
        test_case.assertLessEqual(diff.fraction, max_fraction, "%s: page %d differs in %d pixels (max delta %d)" % (
            what, i + 1, diff.differing, diff.max_delta))


@dataclasses.dataclass
class Box:
    left: int
    top: int
    right: int  # exclusive
    bottom: int  # exclusive
    pixels: int

    @property
    def width(self):
        return self.right - self.left

    @property
    def height(self):
        return self.bottom - self.top

    @property
    def centre(self):
        return ((self.left + self.right) / 2.0, (self.top + self.bottom) / 2.0)


def colour_mask(image, rgb, tolerance=24):
    """One flag per pixel: within tolerance of rgb in every channel."""
    d = image.data
    ch = image.channels
    r, g, b = rgb
    return [abs(d[i] - r) <= tolerance and abs(d[i + 1] - g) <= tolerance and abs(d[i + 2] - b) <= tolerance
            for i in range(0, len(d), ch)]


def find_colour_boxes(image, rgb, tolerance=24, min_pixels=4):
    """Bounding boxes of the connected areas (4-neighbourhood) in colour rgb, largest first."""
    w, h = image.width, image.height
    mask = colour_mask(image, rgb, tolerance)
    seen = bytearray(w * h)
    boxes = []
    for start in range(w * h):
        if not mask[start] or seen[start]:
            continue
        seen[start] = 1
        stack = [start]
        left, top, right, bottom, count = w, h, -1, -1, 0
        while stack:
            p = stack.pop()
            y, x = divmod(p, w)
            count += 1
            left, right, top, bottom = min(left, x), max(right, x), min(top, y), max(bottom, y)
            for q in ((p - 1) if x > 0 else -1, (p + 1) if x < w - 1 else -1, p - w, p + w):
                if 0 <= q < w * h and mask[q] and not seen[q]:
                    seen[q] = 1
                    stack.append(q)
        if count >= min_pixels:
            boxes.append(Box(left, top, right + 1, bottom + 1, count))
    boxes.sort(key=lambda b: -b.pixels)
    return boxes


def find_colour_box(image, rgb, tolerance=24):
    """The largest connected area in colour rgb, or None."""
    boxes = find_colour_boxes(image, rgb, tolerance)
    return boxes[0] if boxes else None


# ---------------------------------------------------------------------------------------
# Packages

XPS_NAMESPACES = ("http://schemas.microsoft.com/xps/2005/06", "http://schemas.openxps.org/oxps/v1.0")
REL_NS = "http://schemas.openxmlformats.org/package/2006/relationships"
CT_NS = "http://schemas.openxmlformats.org/package/2006/content-types"
FIXED_REPRESENTATION = ("http://schemas.microsoft.com/xps/2005/06/fixedrepresentation",
                        "http://schemas.openxps.org/oxps/v1.0/fixedrepresentation")
PRINT_TICKET_REL = "http://schemas.microsoft.com/xps/2005/06/printticket"
REQUIRED_RESOURCE_REL = "http://schemas.microsoft.com/xps/2005/06/required-resource"
RESTRICTED_FONT_REL = "http://schemas.microsoft.com/xps/2005/06/restricted-font"
CORE_PROPERTIES_REL = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"
THUMBNAIL_REL = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail"
DOCUMENT_STRUCTURE_REL = "http://schemas.microsoft.com/xps/2005/06/documentstructure"
STORY_FRAGMENTS_REL = "http://schemas.microsoft.com/xps/2005/06/storyfragments"
SIGNATURE_ORIGIN_REL = "http://schemas.openxmlformats.org/package/2006/relationships/digital-signature/origin"
_PIECE = re.compile(r"^(.*)/\[(\d+)\](\.last)?\.piece$", re.IGNORECASE)


def resolve(base_part, reference):
    """A part reference resolved against the part that holds it; gives a part name with "/"."""
    reference = urllib.parse.unquote(reference.split("#", 1)[0])
    if reference.startswith("/"):
        return posixpath.normpath(reference)
    return posixpath.normpath(posixpath.join(posixpath.dirname(base_part), reference))


def rels_name(part):
    folder, name = part.rsplit("/", 1)
    return "%s/_rels/%s.rels" % (folder, name)


def parse_xml(data, what=""):
    """Parse markup; a DOCTYPE is refused, as the host does."""
    if b"<!DOCTYPE" in data[:4096]:
        raise ValueError("%s: DOCTYPE in markup" % what)
    return ET.fromstring(data)


def local(tag):
    return tag.rsplit("}", 1)[-1]


class Package:
    """The parts of a package, read with zipfile; names are "/"-prefixed part names, matched
    without regard to case as the packaging rules want. Interleaved pieces are joined."""

    def __init__(self, path):
        self.path = path
        self.entries = []  # zip entry names in file order
        self.parts = {}  # lower-case part name -> (part name, bytes)
        pieces = {}
        with zipfile.ZipFile(path) as z:
            for info in z.infolist():
                self.entries.append(info.filename)
                if info.filename.endswith("/"):
                    continue
                name = "/" + info.filename
                data = z.read(info)
                m = _PIECE.match(name)
                if m:
                    pieces.setdefault(m.group(1), []).append((int(m.group(2)), data))
                    continue
                self.parts[name.lower()] = (name, data)
        for name, chunks in pieces.items():
            self.parts[name.lower()] = (name, b"".join(d for _, d in sorted(chunks)))

    def names(self):
        return [n for n, _ in self.parts.values()]

    def has(self, name):
        return name.lower() in self.parts

    def read(self, name):
        return self.parts[name.lower()][1]

    def xml(self, name):
        return parse_xml(self.read(name), name)

    def relationships(self, part):
        """(type, resolved target) of the part's relationships; [] when it has none."""
        rels = rels_name(part) if part != "/" else "/_rels/.rels"
        if not self.has(rels):
            return []
        out = []
        for r in self.xml(rels):
            if local(r.tag) == "Relationship" and r.get("TargetMode", "Internal") == "Internal":
                out.append((r.get("Type"), resolve(part if part != "/" else "/x", r.get("Target"))))
        return out

    def content_type(self, part):
        types = self.xml("/[Content_Types].xml")
        for t in types:
            if local(t.tag) == "Override" and t.get("PartName", "").lower() == part.lower():
                return t.get("ContentType")
        ext = part.rsplit(".", 1)[-1].lower() if "." in part.rsplit("/", 1)[-1] else ""
        for t in types:
            if local(t.tag) == "Default" and t.get("Extension", "").lower() == ext:
                return t.get("ContentType")
        return None

    def sequence(self):
        for kind, target in self.relationships("/"):
            if kind in FIXED_REPRESENTATION:
                return target
        raise ValueError("%s: no FixedDocumentSequence" % self.path)

    def documents(self):
        seq = self.sequence()
        return [resolve(seq, e.get("Source")) for e in self.xml(seq) if local(e.tag) == "DocumentReference"]

    def pages(self, document=None):
        """Page part names in order, of one document or of all."""
        docs = [document] if document else self.documents()
        out = []
        for doc in docs:
            out += [resolve(doc, e.get("Source")) for e in self.xml(doc) if local(e.tag) == "PageContent"]
        return out

    def page_entries(self, document):
        """(Width, Height, LinkTarget names) of each PageContent of a document, in order."""
        out = []
        for e in self.xml(document):
            if local(e.tag) != "PageContent":
                continue
            names = [t.get("Name") for t in e.iter() if local(t.tag) == "LinkTarget"]
            out.append((e.get("Width"), e.get("Height"), names))
        return out

    def related(self, part, kinds):
        """{type: sorted targets} of the part's relationships of the given types."""
        out = {}
        for kind, target in self.relationships(part):
            if kind in kinds:
                out.setdefault(kind, []).append(target)
        return {k: sorted(v) for k, v in out.items()}

    def print_ticket(self, part):
        """The bytes of the part's print ticket, or None."""
        for kind, target in self.relationships(part):
            if kind == PRINT_TICKET_REL:
                return self.read(target)
        return None

    def markup_parts(self):
        """Names of the parts that hold XML."""
        return [n for n in self.names() if n.lower().rsplit(".", 1)[-1] in (
            "xml", "rels", "fdseq", "fdoc", "fpage", "dict", "xaml")]


def check_zip(path):
    """`unzip -t` on the package: (ok, message)."""
    proc = subprocess.run(["unzip", "-tq", path], capture_output=True)
    return proc.returncode == 0, (proc.stdout + proc.stderr).decode("utf-8", "replace")


def check_xml_with_xmllint(data):
    """`xmllint --noout --nonet` on markup bytes: (ok, message)."""
    proc = subprocess.run(["xmllint", "--noout", "--nonet", "-"], input=data, capture_output=True)
    return proc.returncode == 0, proc.stderr.decode("utf-8", "replace")


def assert_well_formed_package(test_case, path):
    """The ZIP passes unzip -t, every markup part passes xmllint, and the pages can be found."""
    ok, message = check_zip(path)
    test_case.assertTrue(ok, "unzip -t %s: %s" % (path, message))
    package = Package(path)
    for name in package.markup_parts():
        ok, message = check_xml_with_xmllint(package.read(name))
        test_case.assertTrue(ok, "%s in %s: %s" % (name, path, message))
    test_case.assertTrue(package.has("/[Content_Types].xml"), path)
    for page in package.pages():
        test_case.assertTrue(package.has(page), "%s: page %s missing" % (path, page))
    return package


# Part names that the filters make carry the time in seconds and the tick count:
# "ZO<filter>_<kind>_<seconds>_<ticks>_<counter>".
TIMED_PART_NAME = re.compile(rb"(ZO[A-Za-z]+_[A-Z]+)_(\d+)_(\d+)_(\d+)")


def normalise_timed_names(data):
    return TIMED_PART_NAME.sub(rb"\1_T_T_\4", data)


def assert_stable(test_case, first, second):
    """Two outputs of the same run are the same bytes; where part names carry the time, the
    entries are the same in order, metadata and content once those names are normalised."""
    with open(first, "rb") as f1, open(second, "rb") as f2:
        if f1.read() == f2.read():
            return
    with zipfile.ZipFile(first) as a, zipfile.ZipFile(second) as b:
        ia, ib = a.infolist(), b.infolist()
        test_case.assertTrue(any(TIMED_PART_NAME.search(i.filename.encode()) for i in ia),
                             "%s and %s differ, and no part name carries the time" % (first, second))
        names_a = [normalise_timed_names(i.filename.encode()) for i in ia]
        names_b = [normalise_timed_names(i.filename.encode()) for i in ib]
        test_case.assertEqual(names_a, names_b, "entries differ between two runs")
        for x, y in zip(ia, ib):
            test_case.assertEqual((x.date_time, x.compress_type, x.external_attr, x.flag_bits),
                                  (y.date_time, y.compress_type, y.external_attr, y.flag_bits),
                                  "metadata of %s differs between two runs" % x.filename)
            test_case.assertEqual(normalise_timed_names(a.read(x)), normalise_timed_names(b.read(y)),
                                  "content of %s differs between two runs" % x.filename)


# What a pass-through keeps with the package, a document and a page.
KEPT_PACKAGE_RELS = (CORE_PROPERTIES_REL, THUMBNAIL_REL)
KEPT_DOCUMENT_RELS = (DOCUMENT_STRUCTURE_REL, RESTRICTED_FONT_REL)
KEPT_PAGE_RELS = (THUMBNAIL_REL, STORY_FRAGMENTS_REL, RESTRICTED_FONT_REL)


def assert_document_parts_kept(test_case, source, output, run):
    """A run that sent every part on unchanged: the core properties and thumbnail of the
    package, each document's DocumentStructure and restricted fonts, each page's thumbnails,
    StoryFragments and restricted fonts come out under the same relationships with the same
    bytes, each PageContent keeps its Width, Height and LinkTargets, no restricted font became
    a plain resource; a signed package lost its signatures, and stderr said so once."""

    def same(owner_in, owner_out, kinds, what):
        kept_in, kept_out = source.related(owner_in, kinds), output.related(owner_out, kinds)
        test_case.assertEqual(kept_out, kept_in, "%s: kept relationships" % what)
        for targets in kept_in.values():
            for target in targets:
                test_case.assertEqual(output.read(target), source.read(target), "%s: %s" % (what, target))

    same("/", "/", KEPT_PACKAGE_RELS, "package")
    test_case.assertEqual(len(output.documents()), len(source.documents()), "documents")
    for doc_in, doc_out in zip(source.documents(), output.documents()):
        same(doc_in, doc_out, KEPT_DOCUMENT_RELS, doc_in)
        test_case.assertEqual(output.page_entries(doc_out), source.page_entries(doc_in), doc_in + ": PageContent")
        for page_in, page_out in zip(source.pages(doc_in), output.pages(doc_out)):
            same(page_in, page_out, KEPT_PAGE_RELS, page_in)
            restricted = set(source.related(page_in, (RESTRICTED_FONT_REL,)).get(RESTRICTED_FONT_REL, []))
            plain = set(output.related(page_out, (REQUIRED_RESOURCE_REL,)).get(REQUIRED_RESOURCE_REL, []))
            test_case.assertFalse(restricted & plain, page_in + ": a restricted font became a plain resource")
    signed = bool(source.related("/", (SIGNATURE_ORIGIN_REL,)))
    test_case.assertEqual(output.related("/", (SIGNATURE_ORIGIN_REL,)), {}, "signature origin in the output")
    if signed:
        for name in source.names():
            if "/digital-signature/" in name.lower():
                test_case.assertFalse(output.has(name), "signature part %s in the output" % name)
    line = "the signatures of %s were removed" % source.path
    test_case.assertEqual(run.stderr.count(line), 1 if signed else 0, run.describe())
