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
        packages = xpse2e.config().corpus_files("broken")
        self.assertTrue(packages, "no broken packages in the corpus")
        ticket = os.path.join(xpse2e.config().source_dir, "examples", "tickets", "pattern-fine.xml")
        xpse2e.check_broken_packages(self, packages, folder, "pattern Fine", filters=["pattern"],
                                     job_ticket=ticket)


if __name__ == "__main__":
    xpse2e.main()
