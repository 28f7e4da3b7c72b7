"""The pattern filter end to end on hostile images (the jobs of bench/hostile_jobs.py, made
smaller): its tile check reads an image's header only, so a 2^29-pixel image under many
tiled brushes costs what its header costs and an image cut after its header still counts by
its pixel format; an "image" of zeros behind a PNG signature is refused without being
decoded, keeps every brush as it was, and reaches the output whole. How long each takes is
measured by the benchmark, not here."""

import os
import sys
import unittest

import xpse2e

PATTERN_FINE = [("zodm:JobZOdmPrintQualityPattern", "zodm:Fine")]
BRUSHES = 20
ZERO_IMAGE_BYTES = 64 * 1000 * 1000


def hostile_jobs():
    """The module bench/hostile_jobs.py."""
    bench = os.path.join(xpse2e.config().source_dir, "bench")
    if bench not in sys.path:
        sys.path.insert(0, bench)
    import hostile_jobs as module
    return module


def viewports(package):
    page = package.pages()[0]
    return [e.get("Viewport") for e in package.xml(page).iter()
            if xpse2e.local(e.tag) == "ImageBrush"]


class PatternHostileImageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        cls.ticket = xpse2e.write_ticket(os.path.join(cls.dir, "fine.xml"), PATTERN_FINE)

    def run_fine(self, name, write_job):
        xpse2e.require_filters(self, ["pattern"])
        folder = xpse2e.work_dir(self)
        job = os.path.join(folder, name + ".xps")
        write_job(job)
        run = xpse2e.run_xpspipe(job, os.path.join(folder, "out.xps"), filters=["pattern"],
                                 job_ticket=self.ticket)
        xpse2e.assert_succeeded(self, run)
        return xpse2e.Package(job), xpse2e.Package(run.output)

    def test_brushes_over_a_huge_image_get_the_finer_viewport(self):
        jobs = hostile_jobs()
        for header_only in (False, True):
            with self.subTest(header_only=header_only):
                source, output = self.run_fine(
                    "huge-header-only" if header_only else "huge",
                    lambda path: jobs.write_tile_check_job(path, brushes=BRUSHES, header_only=header_only))
                self.assertEqual(viewports(source), [jobs.TILE_VIEWPORT] * BRUSHES)
                self.assertEqual(viewports(output), ["0,0,8.000000,8.000000"] * BRUSHES)
                image = "/Resources/Images/Huge.png"
                self.assertEqual(output.read(image), source.read(image))

    def test_zeros_behind_a_png_signature_keep_every_brush_and_come_out_whole(self):
        jobs = hostile_jobs()
        source, output = self.run_fine(
            "zero", lambda path: jobs.write_zero_image_job(path, brushes=BRUSHES,
                                                           zero_bytes=ZERO_IMAGE_BYTES))
        self.assertEqual(viewports(output), [jobs.TILE_VIEWPORT] * BRUSHES)
        image = output.read("/Resources/Images/Zero.png")
        self.assertEqual(len(image), ZERO_IMAGE_BYTES)
        self.assertEqual(image, source.read("/Resources/Images/Zero.png"))


if __name__ == "__main__":
    xpse2e.main()
