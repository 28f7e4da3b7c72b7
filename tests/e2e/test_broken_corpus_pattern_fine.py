"""Every broken package of the corpus through the pattern filter with the pattern Fine job
ticket (examples/tickets/pattern-fine.xml), the run in which the filter rewrites tiles:
no crash, no hang, no sanitizer report; either a clear error (exit 1, a message that
names the package, no output file) or an output that mutool renders.

The runs with no filter and with each filter and no ticket are in test_host_broken.py."""

import os
import unittest

import xpse2e


class BrokenPackagePatternFineTest(unittest.TestCase):
    def test_pattern_fine(self):
        xpse2e.require_filters(self, ["pattern"])
        folder = xpse2e.work_dir(self)
        broken = os.path.join(xpse2e.config().corpus, "broken")
        packages = xpse2e.config().corpus_files("broken")
        self.assertTrue(packages, "no broken packages in the corpus")
        ticket = os.path.join(xpse2e.config().source_dir, "examples", "tickets", "pattern-fine.xml")

        def run(path):
            label = os.path.relpath(path, broken)
            out = os.path.join(folder, label.replace("/", "_"))
            os.makedirs(out)
            result = xpse2e.run_xpspipe(path, os.path.join(out, "out.xps"), filters=["pattern"],
                                        job_ticket=ticket)
            render_error = None
            if result.returncode == xpse2e.EXIT_OK and result.output_exists:
                try:
                    xpse2e.render(result.output, os.path.join(out, "render"), resolution=12)
                except xpse2e.RenderError as e:
                    render_error = str(e)
            return label, path, result, render_error

        outcomes = {"failed cleanly": 0, "passed": 0}
        for label, path, result, render_error in xpse2e.parallel_map(run, packages):
            with self.subTest(package=label):
                xpse2e.check_run_is_clean(self, result)
                self.assertIn(result.returncode, (xpse2e.EXIT_OK, xpse2e.EXIT_FAILURE), result.describe())
                if result.returncode == xpse2e.EXIT_FAILURE:
                    self.assertFalse(result.output_exists, "output left after a failure: " + result.describe())
                    self.assertIn(os.path.basename(path), result.stderr,
                                  "the message does not name the package: " + result.describe())
                    outcomes["failed cleanly"] += 1
                else:
                    self.assertTrue(result.output_exists, result.describe())
                    self.assertIsNone(render_error, result.describe())
                    outcomes["passed"] += 1
        print("\npattern Fine: %s of %d packages" % (outcomes, len(packages)))


if __name__ == "__main__":
    xpse2e.main()
