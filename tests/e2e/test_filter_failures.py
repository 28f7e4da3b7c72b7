"""A filter's own failure is what xpspipe reports. A page ticket the layout filter cannot
read (a DOCTYPE, elements nested past 256 levels, 200,000 Features) makes the filter delete
the job wherever the page stands (first, second or third of a 2in1 job or of a booklet),
and whatever the filter had sent by then: every such run ends with exit 4, names the filter
and its HRESULT, and leaves no output; a filter after it changes nothing."""

import itertools
import os
import re
import unittest

import xpse2e

PSF_NS = "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework"
HEAD = '<?xml version="1.0" encoding="utf-8"?>'
ROOT = '<psf:PrintTicket xmlns:psf="%s" version="1">' % PSF_NS

# Page tickets that cannot be read, each over a limit of the filters' XML reader.
UNREADABLE_TICKETS = {
    "doctype": HEAD + '<!DOCTYPE t [<!ENTITY e "x">]>' + ROOT + "</psf:PrintTicket>",
    "nested-past-256": HEAD + ROOT + '<psf:Feature name="f">' * 300 + "</psf:Feature>" * 300
    + "</psf:PrintTicket>",
    "200000-features": HEAD + ROOT + "".join('<psf:Feature name="f%d"/>' % i for i in range(200000))
    + "</psf:PrintTicket>",
}
PAGES = (1, 2, 3)
JOBS = ("layout-2in1.xml", "layout-booklet.xml")
PIPELINES = (("layout",), ("layout", "pattern"))



def deleted_by(filter_name):
    """What stderr says of a job the filter deleted: its name and its HRESULT."""
    return re.compile(r"the job was deleted by filter %s \(HRESULT 0x[0-9A-F]{8}: [^)]+\); "
                      r"no output written" % re.escape(xpse2e.filter_argument(filter_name)))


class FilterFailureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        cls.jobs = {}
        for (label, ticket), page in itertools.product(UNREADABLE_TICKETS.items(), PAGES):
            path = os.path.join(cls.dir, "%s-page%d.xps" % (label, page))
            cls.jobs[label, page] = xpse2e.generate(path, pages=4, page_ticket=ticket.encode("utf-8"),
                                                    page_ticket_pages=(page,))

    def test_an_unreadable_page_ticket_deletes_the_job_wherever_the_page_stands(self):
        xpse2e.require_filters(self, ["layout", "pattern"])
        tickets = os.path.join(xpse2e.config().source_dir, "examples", "tickets")
        cases = list(itertools.product(UNREADABLE_TICKETS, PAGES, JOBS, PIPELINES))

        def run(case):
            label, page, job, pipeline = case
            folder = os.path.join(self.dir, "-".join((label, str(page), job[:-4]) + pipeline))
            os.makedirs(folder, exist_ok=True)
            return case, xpse2e.run_xpspipe(self.jobs[label, page], os.path.join(folder, "out.xps"),
                                            filters=pipeline, job_ticket=os.path.join(tickets, job))

        for (label, page, job, pipeline), result in xpse2e.parallel_map(run, cases):
            with self.subTest(ticket=label, page=page, job=job, filters="+".join(pipeline)):
                xpse2e.check_run_is_clean(self, result)
                self.assertEqual(result.returncode, xpse2e.EXIT_DELETED, result.describe())
                self.assertRegex(result.stderr, deleted_by("layout"), result.describe())
                self.assertFalse(result.output_exists, "an output was written")


if __name__ == "__main__":
    xpse2e.main()
