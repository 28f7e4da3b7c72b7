"""Every broken package of the corpus, with no filter and through each filter: no crash, no
hang, no sanitizer report; either a clear error (exit 1, a message that names the package,
no output file) or an output that renders."""

import os
import unittest

import xpse2e


class BrokenPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        cls.packages = xpse2e.config().corpus_files("broken")
        assert cls.packages, "no broken packages in the corpus"

    def _label(self, path):
        return os.path.relpath(path, os.path.join(xpse2e.config().corpus, "broken"))

    def _run_all(self, pipeline):
        xpse2e.require_filters(self, pipeline)
        tag = "-".join(pipeline) or "nofilter"

        def run(path):
            folder = os.path.join(self.dir, tag, self._label(path).replace("/", "_"))
            os.makedirs(folder)
            result = xpse2e.run_xpspipe(path, os.path.join(folder, "out.xps"), filters=pipeline)
            render_error = None
            if result.returncode == 0 and result.output_exists:
                try:
                    xpse2e.render(result.output, os.path.join(folder, "render"), resolution=12)
                except xpse2e.RenderError as e:
                    render_error = str(e)
            return path, result, render_error

        outcomes = {"failed cleanly": 0, "passed": 0}
        for path, result, render_error in xpse2e.parallel_map(run, self.packages):
            with self.subTest(pipeline=tag, package=self._label(path)):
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
        print("\n%s: %s of %d packages" % (tag, outcomes, len(self.packages)))

    def test_no_filter(self):
        self._run_all(())

    def test_layout(self):
        self._run_all(("layout",))

    def test_formcreate(self):
        self._run_all(("formcreate",))

    def test_pattern(self):
        self._run_all(("pattern",))


if __name__ == "__main__":
    xpse2e.main()
