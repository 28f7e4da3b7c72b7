"""A job that asks for nothing comes out of xpspipe with the same pages, each rendering as
before, and with what a reader relies on beside the pages (core properties, thumbnails,
document structure, story fragments, link targets, restricted fonts); a signed job loses
its signatures and says so. With no filter and through each filter in its pass-through
case, on the real documents of the corpus and on generated packages."""

import os
import unittest

import xpse2e

# Tickets at every level that none of the filters acts on.
NEUTRAL_TICKETS = {
    "job_ticket": [("psk:JobCollateAllDocuments", "psk:Collated")],
    "document_ticket": [("psk:DocumentCollate", "psk:Collated")],
    "page_ticket": [("psk:PageOrientation", "psk:Portrait")],
}

# Generated inputs: label and the generator's options.
GENERATED = [
    ("sample", dict(pages=3)),
    ("tiles-obfuscated-relative-tickets", dict(pages=5, documents=2, tiles=True, obfuscate_font=True,
                                               relative=True, page_ticket_pages=(2, 4), lines=5)),
    ("text-pages", dict(pages=12, lines=50, image_every=10)),
    ("bare-pages", dict(pages=2, dictionary=False, image_every=0)),
    ("document-parts-signed", dict(pages=4, documents=2, relative=True, core_properties=True, thumbnails=True,
                                   document_structure=True, restricted_font=True, signature=True)),
    ("restricted-font-on-documents", dict(pages=4, documents=2, restricted_font_on_documents=True)),
]


def _tickets(options):
    if "page_ticket_pages" not in options:
        return options
    gen = xpse2e.generator()
    out = dict(options)
    for level, features in NEUTRAL_TICKETS.items():
        out[level] = gen.print_ticket(features)
    return out


class PassThroughTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = xpse2e.class_work_dir(cls)
        cls.inputs = [(os.path.basename(p), p) for p in xpse2e.config().corpus_files("real")]
        for label, options in GENERATED:
            path = os.path.join(cls.dir, label + ".xps")
            xpse2e.generate(path, **_tickets(options))
            cls.inputs.append((label, path))
        assert len(cls.inputs) > len(GENERATED), "no real documents in the corpus"
        cls.expected = dict(zip((l for l, _ in cls.inputs), xpse2e.parallel_map(
            lambda item: xpse2e.render(item[1], os.path.join(cls.dir, "in-" + item[0])), cls.inputs)))

    def _pass_through(self, pipeline):
        xpse2e.require_filters(self, pipeline)
        tag = "-".join(pipeline) or "nofilter"

        def run(item):
            label, path = item
            folder = os.path.join(self.dir, tag, label)
            os.makedirs(folder, exist_ok=True)
            result = xpse2e.run_xpspipe(path, os.path.join(folder, "out.xps"), filters=pipeline)
            pages = None
            if result.returncode == 0 and result.output_exists:
                try:
                    pages = xpse2e.render(result.output, os.path.join(folder, "render"))
                except xpse2e.RenderError as e:
                    pages = e
            return label, path, result, pages

        for label, path, result, pages in xpse2e.parallel_map(run, self.inputs):
            with self.subTest(pipeline=tag, package=label):
                xpse2e.assert_succeeded(self, result)
                self.assertNotIsInstance(pages, xpse2e.RenderError, str(pages))
                source = xpse2e.Package(path)
                output = xpse2e.assert_well_formed_package(self, result.output)
                self.assertEqual([len(source.pages(d)) for d in source.documents()],
                                 [len(output.pages(d)) for d in output.documents()], "pages per document")
                xpse2e.assert_same_rendering(self, self.expected[label], pages, "%s via %s" % (label, tag))
                xpse2e.assert_document_parts_kept(self, source, output, result)
                counts = xpse2e.xpstopng(result.output, os.path.join(os.path.dirname(result.output), "gxps"),
                                         len(output.documents()))
                self.assertEqual(counts, [len(output.pages(d)) for d in output.documents()], "xpstopng pages")

    def test_no_filter(self):
        self._pass_through(())

    def test_layout(self):
        self._pass_through(("layout",))

    def test_formcreate(self):
        self._pass_through(("formcreate",))

    def test_pattern(self):
        self._pass_through(("pattern",))

    def test_all_filters_in_a_row(self):
        self._pass_through(("layout", "pattern", "formcreate"))


if __name__ == "__main__":
    xpse2e.main()
