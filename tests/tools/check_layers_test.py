"""tools/check_layers.py on small trees: an include from a layer above, from a folder of a
filter above the includer's, and a file in a folder the order does not name are faults;
includes downwards and within a folder are not."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_layers  # noqa: E402

LAYOUT = "xps/filter/filters/layout/"


def check(files):
    """Faults check_layers prints for a tree of {path: included path or None}."""
    with tempfile.TemporaryDirectory() as root:
        for path, include in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write('#include "%s"\n' % include if include else "\n")
        out = io.StringIO()
        argv = sys.argv
        sys.argv = ["check_layers.py", root]
        try:
            with contextlib.redirect_stdout(out):
                code = check_layers.main()
        finally:
            sys.argv = argv
        return code, out.getvalue().splitlines()


class CheckLayersTest(unittest.TestCase):
    def test_includes_of_the_layout_folders(self):
        cases = (
            # includer, included, fault
            ("sheets/page.h", "geometry/matrix.h", False),
            ("sheets/page.h", "sheets/size_helper.h", False),
            ("page_hook.h", "sheets/page.h", False),
            ("markup/handler.h", "settings/page_format.h", False),
            ("geometry/matrix.h", "settings/page_format.h", True),
            ("settings/page_format.h", "markup/handler.h", True),
            ("markup/handler.h", "sheets/page.h", True),
            ("sheets/page.h", "page_hook.h", True),
        )
        for includer, included, fault in cases:
            with self.subTest(includer=includer, included=included):
                code, faults = check({LAYOUT + includer: LAYOUT + included,
                                      LAYOUT + included: None})
                self.assertEqual((code, len(faults)), (1, 1) if fault else (0, 0), faults)

    def test_a_folder_outside_the_order_is_a_fault(self):
        code, faults = check({LAYOUT + "extras/thing.h": None})
        self.assertEqual(code, 1)
        self.assertIn("does not order", faults[0])

    def test_layers_still_include_only_downwards(self):
        code, faults = check({"xps/filter/framework/a.h": LAYOUT + "page_hook.h",
                              LAYOUT + "page_hook.h": None})
        self.assertEqual(code, 1, faults)


if __name__ == "__main__":
    unittest.main()
