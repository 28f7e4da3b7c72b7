"""Two runs of the same job give the same output, byte for byte, apart from the part names
that carry the time; for a large job as well."""

import os
import unittest

import xpse2e

# Large enough that the host streams many pages through its queues, small enough for a test.
LARGE_JOB_PAGES = 2000


class StabilityTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        gen = xpse2e.generator()
        ticket = gen.print_ticket([("psk:PageOrientation", "psk:Portrait")])
        cls.inputs = [
            xpse2e.generate(os.path.join(cls.dir, "features.xps"), pages=5, documents=2, tiles=True,
                            obfuscate_font=True, job_ticket=ticket, document_ticket=ticket, page_ticket=ticket,
                            page_ticket_pages=(1, 3)),
            xpse2e.generate(os.path.join(cls.dir, "large.xps"), pages=LARGE_JOB_PAGES, lines=50, image_every=10),
        ] + xpse2e.config().corpus_files("real", required=False)

    def _twice(self, pipeline):
        xpse2e.require_filters(self, pipeline)
        tag = "-".join(pipeline) or "nofilter"
        jobs = [(path, n) for path in self.inputs for n in (1, 2)]

        def run(job):
            path, n = job
            folder = os.path.join(self.dir, tag, os.path.basename(path), str(n))
            os.makedirs(folder)
            return xpse2e.run_xpspipe(path, os.path.join(folder, "out.xps"), filters=pipeline)

        results = xpse2e.parallel_map(run, jobs)
        for i, path in enumerate(self.inputs):
            first, second = results[2 * i], results[2 * i + 1]
            with self.subTest(pipeline=tag, package=os.path.basename(path)):
                xpse2e.assert_succeeded(self, first)
                xpse2e.assert_succeeded(self, second)
                xpse2e.assert_stable(self, first.output, second.output)

    def test_no_filter(self):
        self._twice(())

    def test_layout(self):
        self._twice(("layout",))

    def test_formcreate(self):
        self._twice(("formcreate",))

    def test_pattern(self):
        self._twice(("pattern",))


if __name__ == "__main__":
    xpse2e.main()
