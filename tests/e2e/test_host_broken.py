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

    def _run_all(self, pipeline):
        xpse2e.require_filters(self, pipeline)
        tag = "-".join(pipeline) or "nofilter"
        xpse2e.check_broken_packages(self, self.packages, os.path.join(self.dir, tag), tag,
                                     filters=pipeline, pipeline=tag)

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
