"""Where the pages of a job landed on N-up sheets: the checker of the end-to-end tests of
the layout filter's sheets (the page objects through a test filter, and the layout filter
itself).

A job made by xpse2e.generate() gives every page a background in a colour of its own
(page_colour(n) of tools/make_sample_xps.py) and four corner marks in fixed colours
(CORNER_COLOURS). The checker finds each page's colour on the rendered sheets and asks
that the page lie inside the cell that its place in the job and the sheet's page order
give it, centred there, at one size for every page, with its corner marks where an
upright (or turned) page has them; cells without a page must be blank.

Typical use, for a job of 16 Letter pages with a printable area inset by 24 units:

    layout = sheet_check.nup_layout("4in1", "UpperRight_Columns", (816, 1056),
                                    (24, 24, 768, 1008))
    sheets = xpse2e.render(run.output, folder, resolution=layout.resolution())
    sheet_check.check_nup_sheets(test_case, sheets, layout, pages=16,
                                 resolution=layout.resolution())

nup_layout() knows the sheets of the N-up types ("2in1" ... "16in1") and every order of
PageZOdmNin1OrderType, by its option name, as the sheets follow it: a two-page sheet
orders across its two columns (Portrait pages) or down its two rows (Landscape pages), and
takes "TopToBottom" for "LeftToRight" and "BottomToTop" for "RightToLeft" across (and the
other way round down); the larger grids take "UpperLeft_Rows" for the four orders of the
two-page sheets. The sheet is the page's paper, turned for "2in1" and "6in1", whose
cells are turned against the sheet; the cells divide the sheet's printable area.

Only the standard library is used; a sheet is searched in a few passes of C-speed counting
over its rows and columns, so a render at a low resolution checks in a fraction of a
second.
"""

import collections
import dataclasses
import math

import xpse2e

# Columns and rows of each N-up type on a sheet of Portrait pages; Landscape pages take
# the rows as columns.
NUP_GRIDS = {"2in1": (2, 1), "4in1": (2, 2), "6in1": (3, 2), "9in1": (3, 3), "16in1": (4, 4)}
# The types whose cells are turned against the sheet: their sheet is the paper turned.
TURNED_TYPES = ("2in1", "6in1")
ORDERS = ("LeftToRight", "RightToLeft", "TopToBottom", "BottomToTop", "UpperLeft_Rows",
          "UpperLeft_Columns", "UpperRight_Rows", "UpperRight_Columns")
# How each order walks the grid: from the right, from the bottom, down the columns first.
_WALKS = {
    "LeftToRight": (False, False, False),
    "RightToLeft": (True, False, False),
    "TopToBottom": (False, False, True),
    "BottomToTop": (False, True, True),
    "UpperLeft_Rows": (False, False, False),
    "UpperLeft_Columns": (False, False, True),
    "UpperRight_Rows": (True, False, False),
    "UpperRight_Columns": (True, False, True),
}
# Where each corner mark of an upright page lies, as (right half, lower half).
_MARK_QUADRANTS = {"top_left": (0, 0), "top_right": (1, 0), "bottom_right": (1, 1),
                   "bottom_left": (0, 1)}
# The corners in clockwise order, to turn a page's marks.
_CLOCKWISE = ("top_left", "top_right", "bottom_right", "bottom_left")
# The side of a corner mark on the page, in XPS units (the sample pages' marks).
MARK_SIZE = 48
# A mark smaller than this many pixels on a sheet is not looked for.
MIN_MARK_PIXELS = 3
COLOUR_TOLERANCE = 24


@dataclasses.dataclass
class NupLayout:
    """Where the pages of an N-up job go. cells[k] is the (column, row) of the k-th page of
    a sheet; sheet_size and printable (x, y, width, height, which the cells divide) are in
    XPS units; turn is the quarter turn, in degrees clockwise, that the pages take on the
    sheet (0, or 90 or 270 for pages whose orientation differs from the grid's); scale is
    the expected size of a page on the sheet against its own (used only to choose a
    resolution and the marks' size)."""
    nup_type: str
    order: str  # the order the sheet follows, after the adjustment
    columns: int
    rows: int
    cells: list
    sheet_size: tuple
    printable: tuple
    scale: float
    turn: int = 0

    @property
    def pages_per_sheet(self):
        return self.columns * self.rows

    def cell_rect(self, slot):
        """The cell of the sheet's slot-th page, (x, y, width, height) in XPS units."""
        column, row = self.cells[slot]
        x, y, w, h = self.printable
        return (x + column * w / self.columns, y + row * h / self.rows, w / self.columns,
                h / self.rows)

    def resolution(self, mark_pixels=3.6, minimum=24):
        """A render resolution (dpi) at which the corner marks, cut to half by the
        printable area, still show with mark_pixels pixels a side."""
        return max(minimum, int(math.ceil(mark_pixels * 96 / (MARK_SIZE / 2 * self.scale))))


def effective_order(nup_type, order, portrait):
    """The order a sheet of the type follows for the order asked (option names)."""
    if nup_type == "2in1":
        if portrait:
            across = {"LeftToRight": "LeftToRight", "RightToLeft": "RightToLeft",
                      "TopToBottom": "LeftToRight", "BottomToTop": "RightToLeft"}
            return across.get(order, "LeftToRight")
        down = {"TopToBottom": "TopToBottom", "BottomToTop": "BottomToTop",
                "LeftToRight": "TopToBottom", "RightToLeft": "BottomToTop"}
        return down.get(order, "TopToBottom")
    if order in ("LeftToRight", "RightToLeft", "TopToBottom", "BottomToTop"):
        return "UpperLeft_Rows"
    return order


def walk_cells(order, columns, rows):
    """The cells (column, row) in the order the pages fill them."""
    from_right, from_bottom, down_columns = _WALKS[order]
    cells = []
    lines, length = (columns, rows) if down_columns else (rows, columns)
    for line in range(lines):
        for step in range(length):
            column, row = (line, step) if down_columns else (step, line)
            if from_right:
                column = columns - 1 - column
            if from_bottom:
                row = rows - 1 - row
            cells.append((column, row))
    return cells


def nup_layout(nup_type, order, page_size, printable):
    """The layout of N-up sheets made of pages of page_size (width, height) whose
    printable area is printable (x, y, width, height), both in XPS units, for the N-in-1
    type and the order asked (option names of PageZOdmNin1Type and
    PageZOdmNin1OrderType)."""
    portrait = page_size[1] >= page_size[0]
    columns, rows = NUP_GRIDS[nup_type]
    if not portrait:
        columns, rows = rows, columns
    sheet, area = tuple(page_size), tuple(printable)
    if nup_type in TURNED_TYPES:
        sheet = (page_size[1], page_size[0])
        area = (printable[1], printable[0], printable[3], printable[2])
    followed = effective_order(nup_type, order, portrait)
    scale = min(area[2] / columns / printable[2], area[3] / rows / printable[3])
    return NupLayout(nup_type, followed, columns, rows, walk_cells(followed, columns, rows),
                     sheet, area, scale)


# ---------------------------------------------------------------------------------------
# Finding colours


def _near(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class _Classifier:
    """Names the colours of pixels: the first of the wanted colours within the tolerance."""

    def __init__(self, wanted, tolerance):
        self.wanted = list(wanted.items())
        self.tolerance = tolerance
        self.cache = {}

    def __call__(self, pixel):
        if pixel not in self.cache:
            self.cache[pixel] = next(
                (name for name, rgb in self.wanted if _near(pixel, rgb, self.tolerance)), None)
        return self.cache[pixel]


def _pixels(data, channels):
    return zip(data[0::channels], data[1::channels], data[2::channels])


def _span(counts, share):
    """The first and last index of the longest run of indexes whose count is at least
    share of the largest one: the area itself, not stray pixels of its colour elsewhere
    (edges of other areas, scaled pictures), which lie apart from it."""
    top = max(counts)
    if top == 0:
        return None
    best, start = None, None
    for i, c in enumerate(counts + [0]):
        if c >= share * top:
            start = i if start is None else start
        elif start is not None:
            if best is None or i - start > best[1] - best[0] + 1:
                best = (start, i - 1)
            start = None
    return best


def locate_colours(image, wanted, tolerance=COLOUR_TOLERANCE, share=0.3):
    """For each name of wanted (name -> (r, g, b)), the xpse2e.Box of the area in that colour
    on the image, or None: the longest runs of rows and of columns that hold at least
    share of the colour's fullest row or column. One area per colour is expected."""
    classify = _Classifier(wanted, tolerance)
    ch = image.channels
    row_bytes = image.width * ch
    rows = {name: [0] * image.height for name in wanted}
    columns = {name: [0] * image.width for name in wanted}
    totals = collections.Counter()
    for y in range(image.height):
        counted = collections.Counter(_pixels(image.data[y * row_bytes:(y + 1) * row_bytes], ch))
        for pixel, n in counted.items():
            name = classify(pixel)
            if name is not None:
                rows[name][y] += n
                totals[name] += n
    for x in range(image.width):
        column = zip(image.data[x * ch::row_bytes], image.data[x * ch + 1::row_bytes],
                     image.data[x * ch + 2::row_bytes])
        for pixel, n in collections.Counter(column).items():
            name = classify(pixel)
            if name is not None:
                columns[name][x] += n
    boxes = {}
    for name in wanted:
        down, across = _span(rows[name], share), _span(columns[name], share)
        if down is None or across is None:
            boxes[name] = None
            continue
        boxes[name] = xpse2e.Box(across[0], down[0], across[1] + 1, down[1] + 1, totals[name])
    return boxes


def count_colours(image, box, wanted, tolerance=COLOUR_TOLERANCE):
    """Pixels of each wanted colour in the four quadrants of box: a dict name ->
    {(right half, lower half): count}."""
    classify = _Classifier(wanted, tolerance)
    ch = image.channels
    row_bytes = image.width * ch
    middle_x = (box.left + box.right) // 2
    middle_y = (box.top + box.bottom) // 2
    out = {name: collections.Counter() for name in wanted}
    for y in range(box.top, box.bottom):
        start = y * row_bytes
        for half, (a, b) in enumerate(((box.left, middle_x), (middle_x, box.right))):
            row = image.data[start + a * ch:start + b * ch]
            for pixel, n in collections.Counter(_pixels(row, ch)).items():
                name = classify(pixel)
                if name is not None:
                    out[name][(half, int(y >= middle_y))] += n
    return out


def ink_pixels(image, box, whiteness=235):
    """Pixels in box that are not (nearly) white."""
    ch = image.channels
    row_bytes = image.width * ch
    count = 0
    for y in range(box.top, box.bottom):
        row = image.data[y * row_bytes + box.left * ch:y * row_bytes + box.right * ch]
        count += sum(n for pixel, n in collections.Counter(_pixels(row, ch)).items()
                     if min(pixel) < whiteness)
    return count


# ---------------------------------------------------------------------------------------
# Checking sheets


def to_pixels(rect, resolution):
    """(x, y, width, height) in XPS units as an xpse2e.Box of pixels at the resolution."""
    f = resolution / 96.0
    x, y, w, h = rect
    return xpse2e.Box(int(round(x * f)), int(round(y * f)), int(round((x + w) * f)),
                      int(round((y + h) * f)), 0)


def _inside(outer, inner, tolerance):
    return (inner.left >= outer.left - tolerance and inner.top >= outer.top - tolerance and
            inner.right <= outer.right + tolerance and inner.bottom <= outer.bottom + tolerance)


def _shrunk(box, by):
    return xpse2e.Box(box.left + by, box.top + by, box.right - by, box.bottom - by, 0)


def check_nup_sheets(test_case, sheets, layout, pages, resolution, first_page=1, tolerance=2,
                     marks=True):
    """Assert that the rendered sheets (xpse2e.Image list, in order) hold the job's pages
    first_page .. first_page + pages - 1 as layout says: as many sheets as the pages need,
    each of the layout's sheet size; page k of the job (from 0) on sheet k // N, inside and
    centred in cell layout.cells[k % N], all pages of one size (to tolerance pixels); with
    marks, the corner marks in the page's corners as layout.turn turns them (where a mark
    shows with at least MIN_MARK_PIXELS a side); the cells without a page blank. Returns
    {page number: (sheet index, xpse2e.Box)}."""
    generator = xpse2e.generator()
    per_sheet = layout.pages_per_sheet
    test_case.assertEqual(len(sheets), -(-pages // per_sheet), "sheet count")
    width, height = (int(round(v * resolution / 96.0)) for v in layout.sheet_size)
    mark_pixels = MARK_SIZE / 2 * layout.scale * resolution / 96.0
    corners = {"mark " + c: rgb for c, rgb in generator.CORNER_COLOURS.items()}
    found = {}
    sizes = []
    for index, sheet in enumerate(sheets):
        with test_case.subTest(sheet=index + 1):
            test_case.assertLessEqual(abs(sheet.width - width), 1, "sheet width")
            test_case.assertLessEqual(abs(sheet.height - height), 1, "sheet height")
            numbers = [first_page + index * per_sheet + slot for slot in range(per_sheet)
                       if index * per_sheet + slot < pages]
            boxes = locate_colours(sheet, {n: generator.page_colour(n) for n in numbers})
            for slot, number in enumerate(numbers):
                box = boxes[number]
                cell = to_pixels(layout.cell_rect(slot), resolution)
                test_case.assertIsNotNone(box, "page %d not found" % number)
                where = "page %d at %s, cell %s %s" % (number, box, layout.cells[slot], cell)
                test_case.assertTrue(_inside(cell, box, tolerance), "outside its cell: " + where)
                for a, b in zip(box.centre, cell.centre):
                    test_case.assertLessEqual(abs(a - b), tolerance, "not centred: " + where)
                sizes.append((box.width, box.height, number))
                found[number] = (index, box)
                if marks and mark_pixels >= MIN_MARK_PIXELS:
                    _check_marks(test_case, sheet, box, corners, layout.turn, where)
            for slot in range(len(numbers), per_sheet):
                cell = _shrunk(to_pixels(layout.cell_rect(slot), resolution), tolerance)
                test_case.assertEqual(ink_pixels(sheet, cell), 0,
                                      "cell %s without a page is not blank" % (layout.cells[slot],))
    if sizes:
        for w, h, number in sizes:
            test_case.assertLessEqual(abs(w - sizes[0][0]), tolerance, "page %d width" % number)
            test_case.assertLessEqual(abs(h - sizes[0][1]), tolerance, "page %d height" % number)
    return found


def _check_marks(test_case, sheet, box, corners, turn, where):
    counted = count_colours(sheet, box, corners)
    quarter = (turn // 90) % 4
    for corner in _CLOCKWISE:
        lands = _CLOCKWISE[(_CLOCKWISE.index(corner) + quarter) % 4]
        quadrant = _MARK_QUADRANTS[lands]
        counts = counted["mark " + corner]
        test_case.assertGreaterEqual(counts[quadrant], 2, "mark %s missing: %s" % (corner, where))
        test_case.assertEqual(sum(counts.values()), counts[quadrant],
                              "mark %s out of its corner %s: %s" % (corner, lands, where))
