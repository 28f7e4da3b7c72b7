/*
 * Tests CXDMatrix and the clamped sum MulAddClamped that its products and point transforms go
 * through. A matrix is six numbers e[0] to e[5], and a point is a row vector: x' = x*e[0] + y*e[2]
 * + e[4] and y' = x*e[1] + y*e[3] + e[5]. Operations return a status that the matrix also keeps
 * for GetStatus, and a refused one leaves the elements as they were. Fixed tables pin exact values
 * and edge cases, and a run over random matrices checks that composing, transforming and inverting
 * agree with each other.
 */
#include "xps/filter/filters/layout/geometry/matrix.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/geometry/allocation_fixture.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An aggregate, so the tables can write a matrix as a braced list of its six elements.
struct Elements {
  double e[6];
};

// Takes the matrix by value: a const matrix can be read this way, and the status of the one under
// test stays out of reach of this call.
Elements Of(CXDMatrix m) {
  Elements out{};
  m.GetElements(out.e);
  return out;
}

// A tolerance of 0 asks for equality of doubles, under which -0.0 passes for 0.0 and a NaN fails
// even against a NaN. Any other tolerance is an absolute bound on each element.
void ExpectElements(const CXDMatrix& m, const Elements& expected, double tolerance = 0.0) {
  const Elements got = Of(m);
  for (int i = 0; i < 6; ++i) {
    if (tolerance == 0.0) {
      EXPECT_EQ(got.e[i], expected.e[i]) << "element " << i;
    } else {
      EXPECT_NEAR(got.e[i], expected.e[i], tolerance) << "element " << i;
    }
  }
}

TEST(MatrixTest, StartsAsTheIdentityWithStatusZero) {
  CXDMatrix m;
  ExpectElements(m, {{1, 0, 0, 1, 0, 0}});
  EXPECT_EQ(m.GetStatus(), kMatrixOk);
  EXPECT_TRUE(m.IsIdentity());
}

TEST(MatrixTest, ComposesInTheOrderAsked) {
  const struct {
    const char* label;
    Elements start;
    Elements argument;
    int order;
    Elements expected;
  } cases[] = {
      // A translation after a scale moves by the translation; before it, by the
      // scaled translation.
      {"append translation to scale",
       {{2, 0, 0, 2, 0, 0}},
       {{1, 0, 0, 1, 5, 7}},
       MatrixOrderAppend,
       {{2, 0, 0, 2, 5, 7}}},
      {"prepend translation to scale",
       {{2, 0, 0, 2, 0, 0}},
       {{1, 0, 0, 1, 5, 7}},
       MatrixOrderPrepend,
       {{2, 0, 0, 2, 10, 14}}},
      {"append scale to translation",
       {{1, 0, 0, 1, 5, 7}},
       {{2, 0, 0, 3, 0, 0}},
       MatrixOrderAppend,
       {{2, 0, 0, 3, 10, 21}}},
      {"prepend scale to translation",
       {{1, 0, 0, 1, 5, 7}},
       {{2, 0, 0, 3, 0, 0}},
       MatrixOrderPrepend,
       {{2, 0, 0, 3, 5, 7}}},
      {"shears do not commute (append)",
       {{1, 2, 0, 1, 0, 0}},
       {{1, 0, 3, 1, 0, 0}},
       MatrixOrderAppend,
       {{7, 2, 3, 1, 0, 0}}},
      {"shears do not commute (prepend)",
       {{1, 2, 0, 1, 0, 0}},
       {{1, 0, 3, 1, 0, 0}},
       MatrixOrderPrepend,
       {{1, 2, 3, 7, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Elements& s = c.start;
    const Elements& a = c.argument;
    CXDMatrix m(s.e[0], s.e[1], s.e[2], s.e[3], s.e[4], s.e[5]);
    const CXDMatrix arg(a.e[0], a.e[1], a.e[2], a.e[3], a.e[4], a.e[5]);
    // Appending gives start times argument, prepending argument times start. For the shears,
    // appending makes e[0] = 1*1 + 2*3 = 7, and prepending makes e[3] = 3*2 + 1*1 = 7. In the
    // translation cases the offset 5, 7 is scaled by 2 to 10, 14 only when the translation is the
    // one applied first.
    EXPECT_EQ(m.Multiply(&arg, c.order), kMatrixOk);
    ExpectElements(m, c.expected);
  }
}

TEST(MatrixTest, RefusesANullArgumentOrAnUnknownOrderAndStaysAsItWas) {
  CXDMatrix m(2, 0, 0, 2, 1, 1);
  const CXDMatrix a(1, 0, 0, 1, 5, 7);
  // The argument matrix is good here, so the order 2 alone causes the refusal.
  EXPECT_EQ(m.Multiply(&a, 2), kMatrixInvalidArgument);
  EXPECT_EQ(m.GetStatus(), kMatrixInvalidArgument);
  ExpectElements(m, {{2, 0, 0, 2, 1, 1}});
  EXPECT_EQ(m.Multiply(nullptr, MatrixOrderAppend), kMatrixInvalidArgument);
  EXPECT_EQ(m.Multiply(&a, -1), kMatrixInvalidArgument);
  EXPECT_EQ(m.Translate(1, 1, 5), kMatrixInvalidArgument);
  EXPECT_EQ(m.RotateAt(90, {1, 1}, 7), kMatrixInvalidArgument);
  // The elements are compared again after several refusals in a row, so a partly applied Translate
  // or RotateAt would show too.
  ExpectElements(m, {{2, 0, 0, 2, 1, 1}});
  EXPECT_EQ(m.GetElements(nullptr), kMatrixInvalidArgument);
  // Equals has no status to return: a null argument simply counts as unequal.
  EXPECT_FALSE(m.Equals(nullptr));
  EXPECT_EQ(m.GetStatus(), kMatrixInvalidArgument);
  // The next good operation clears the status.
  EXPECT_EQ(m.Translate(1, 1, MatrixOrderAppend), kMatrixOk);
  EXPECT_EQ(m.GetStatus(), kMatrixOk);
}

TEST(MatrixTest, RotatesByDegrees) {
  const struct {
    double angle;
    Elements expected;
  } cases[] = {
      {90, {{0, 1, -1, 0, 0, 0}}},
      {180, {{-1, 0, 0, -1, 0, 0}}},
      {270, {{0, -1, 1, 0, 0, 0}}},
      {-90, {{0, -1, 1, 0, 0, 0}}},
      {360, {{1, 0, 0, 1, 0, 0}}},
      {30, {{std::sqrt(3.0) / 2, 0.5, -0.5, std::sqrt(3.0) / 2, 0, 0}}},
  };
  // A positive angle takes (1, 0) towards (0, 1), which is clockwise on a page whose y grows
  // downwards. So 270 and -90 share one expected matrix. The tolerance is needed because sines and
  // cosines of multiples of pi are rounded.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    CXDMatrix m;
    EXPECT_EQ(m.Rotate(c.angle, MatrixOrderAppend), kMatrixOk);
    ExpectElements(m, c.expected, 1e-15);
  }
  // The cosine of a quarter turn is not exactly 0: a tiny residue is left.
  CXDMatrix quarter;
  quarter.Rotate(90, MatrixOrderAppend);
  EXPECT_NE(Of(quarter).e[0], 0.0);
  // The double nearest to pi/2 lies just below it, so the cosine comes out near 6e-17, above zero.
  EXPECT_GT(Of(quarter).e[0], 0.0);
}

TEST(MatrixTest, RotatesAboutAPointInBothOrders) {
  const double w = 816;
  const double h = 1056;
  // Starting from the identity, both orders must give the same result. A half turn about the
  // centre takes (x, y) to (w - x, h - y), so opposite corners change places and the centre stays.
  for (int order : {MatrixOrderAppend, MatrixOrderPrepend}) {
    SCOPED_TRACE(order);
    CXDMatrix m;
    EXPECT_EQ(m.RotateAt(180, {w / 2, h / 2}, order), kMatrixOk);
    CXDPoint corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {w / 2, h / 2}};
    ASSERT_EQ(m.TransformPoints(corners, 5), kMatrixOk);
    const CXDPoint expected[] = {{w, h}, {0, h}, {0, 0}, {w, 0}, {w / 2, h / 2}};
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(corners[i].x, expected[i].x, 1e-9) << i;
      EXPECT_NEAR(corners[i].y, expected[i].y, 1e-9) << i;
    }
  }
  // On a matrix that already scales, the two orders differ: appending turns the scaled
  // page about p on the sheet, prepending turns the page about p before it is scaled.
  CXDMatrix appended(2, 0, 0, 2, 0, 0);
  CXDMatrix prepended(2, 0, 0, 2, 0, 0);
  appended.RotateAt(180, {10, 10}, MatrixOrderAppend);
  prepended.RotateAt(180, {10, 10}, MatrixOrderPrepend);
  CXDPoint a[] = {{0, 0}};
  CXDPoint p[] = {{0, 0}};
  appended.TransformPoints(a, 1);
  prepended.TransformPoints(p, 1);
  // Appended: (0, 0) scales to (0, 0), and the half turn about (10, 10) takes it to (20, 20).
  // Prepended: the turn comes first and gives (20, 20), which the scale doubles to (40, 40).
  EXPECT_NEAR(a[0].x, 20, 1e-9);
  EXPECT_NEAR(p[0].x, 40, 1e-9);
}

TEST(MatrixTest, InvertsAndRefusesSingularMatrices) {
  CXDMatrix m(2, 0, 0, 4, 6, 8);
  EXPECT_TRUE(m.IsInvertible());
  EXPECT_EQ(m.Invert(), kMatrixOk);
  // The scales become 1/2 and 1/4, and the offsets are undone in the scaled units: -6/2 = -3 and
  // -8/4 = -2.
  ExpectElements(m, {{0.5, 0, 0, 0.25, -3, -2}});

  const struct {
    const char* label;
    Elements singular;
  } cases[] = {
      {"rows in proportion", {{1, 2, 2, 4, 0, 0}}},
      {"zero scale", {{0, 0, 0, 0, 5, 5}}},
      {"one axis collapsed", {{3, 0, 0, 0, 1, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Elements& s = c.singular;
    CXDMatrix singular(s.e[0], s.e[1], s.e[2], s.e[3], s.e[4], s.e[5]);
    // The determinant e[0]*e[3] - e[1]*e[2] is exactly 0 in each case, for instance 1*4 - 2*2. The
    // offsets play no part in it.
    EXPECT_FALSE(singular.IsInvertible());
    EXPECT_EQ(singular.Invert(), kMatrixInvalidArgument);
    ExpectElements(singular, s);
  }

  // A NaN determinant is not known to be 0: it counts as invertible.
  CXDMatrix unordered(kNaN, 0, 0, 1, 0, 0);
  EXPECT_TRUE(unordered.IsInvertible());
  EXPECT_EQ(unordered.GetStatus(), kMatrixOk);
}

// MulAddClamped returns a*b + c*d + e, so the plain case is 6 + 20 + 6 = 32. A result above
// DBL_MAX becomes DBL_MAX, but one below -DBL_MAX becomes minus infinity; the two sides are not
// symmetric, and callers can still receive an infinity.
TEST(MatrixTest, MultiplyAddClampsPositiveOverflowOnly) {
  const struct {
    const char* label;
    double a, b, c, d, e;
    double expected;
  } cases[] = {
      {"plain", 2, 3, 4, 5, 6, 32},
      {"positive overflow", DBL_MAX, 2, 0, 0, 0, DBL_MAX},
      {"positive infinity", kInf, 1, 0, 0, 0, DBL_MAX},
      {"negative overflow", -DBL_MAX, 2, 0, 0, 0, -kInf},
      {"negative infinity", kInf, -1, 0, 0, 0, -kInf},
      // The sum is taken in extended precision: products beyond a double cancel.
      {"cancelling overflow", DBL_MAX, 2, -DBL_MAX, 2, 1, 1},
      {"cancelling overflow to the maximum", DBL_MAX, 1.5, -DBL_MAX, 0.5, 0, DBL_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(MulAddClamped(c.a, c.b, c.c, c.d, c.e), c.expected);
  }
  // The clamp lets a NaN through, whether it was passed in or arises from infinity times 0 or from
  // infinity minus infinity.
  EXPECT_TRUE(std::isnan(MulAddClamped(kNaN, 1, 0, 0, 0)));
  EXPECT_TRUE(std::isnan(MulAddClamped(kInf, 0, 0, 0, 0)));
  EXPECT_TRUE(std::isnan(MulAddClamped(kInf, 1, kInf, -1, 0)));
}

TEST(MatrixTest, ProductsAndPointsGoThroughTheClampedSum) {
  // Doubling overflows both diagonal elements, one on each side, so a single product shows the
  // clamped and the unclamped end.
  CXDMatrix big(DBL_MAX, 0, 0, -DBL_MAX, 0, 0);
  const CXDMatrix twice(2, 0, 0, 2, 0, 0);
  EXPECT_EQ(big.Multiply(&twice, MatrixOrderAppend), kMatrixOk);
  const Elements e = Of(big);
  EXPECT_EQ(e.e[0], DBL_MAX);
  EXPECT_EQ(e.e[3], -kInf);

  // Each coordinate comes to 1e600 in size, far beyond a double, and the point receives the same
  // one-sided clamp as a matrix element.
  CXDMatrix scale(1e300, 0, 0, 1e300, 0, 0);
  CXDPoint points[] = {{1e300, -1e300}};
  EXPECT_EQ(scale.TransformPoints(points, 1), kMatrixOk);
  EXPECT_EQ(points[0].x, DBL_MAX);
  EXPECT_EQ(points[0].y, -kInf);
}

TEST(MatrixTest, IdentityComparesElementsAsDoubles) {
  // Negative zero equals zero, so it still makes an identity, while an offset as small as 1e-300
  // does not: no tolerance is applied.
  EXPECT_TRUE(CXDMatrix(1, -0.0, 0, 1, 0, -0.0).IsIdentity());
  EXPECT_FALSE(CXDMatrix(1, 0, 0, 1, 0, 1e-300).IsIdentity());
  // The NaN is put in each of the six places in turn, so a comparison that skipped one element
  // would be caught.
  for (int i = 0; i < 6; ++i) {
    double e[6] = {1, 0, 0, 1, 0, 0};
    e[i] = kNaN;
    CXDMatrix m(e[0], e[1], e[2], e[3], e[4], e[5]);
    EXPECT_FALSE(m.IsIdentity()) << i;
    EXPECT_FALSE(m.Equals(&m)) << i;  // NaN is unequal even to itself
  }
}

TEST(MatrixTest, ClonesTheElements) {
  CXDMatrix m(1, 2, 3, 4, 5, 6);
  const std::unique_ptr<CXDMatrix> copy = m.Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(m.GetStatus(), kMatrixOk);
  EXPECT_EQ(copy->GetStatus(), kMatrixOk);
  // Compares values through Equals, so it holds for a separate object with the same six elements.
  EXPECT_TRUE(copy->Equals(&m));
}

TEST(MatrixTest, ACloneWithoutMemoryIsNullAndSaysSo) {
  CXDMatrix m(1, 2, 3, 4, 5, 6);
  // Must come directly before the call under test: the first allocation on this thread uses up the
  // failure, whoever makes it. Clone has to catch the exception and turn it into a null result and
  // a status.
  layout_test::FailNextAllocation();
  EXPECT_EQ(m.Clone(), nullptr);
  EXPECT_EQ(m.GetStatus(), kMatrixOutOfMemory);
  // The next clone finds memory again.
  EXPECT_NE(m.Clone(), nullptr);
  EXPECT_EQ(m.GetStatus(), kMatrixOk);
}

TEST(MatrixTest, TransformPointsRefusesNoPoints) {
  CXDMatrix m(2, 0, 0, 2, 1, 1);
  CXDPoint points[] = {{3, 4}};
  // A count of 0 is an error rather than an empty success, so a caller with no points must not
  // take the status for a real failure of the matrix.
  EXPECT_EQ(m.TransformPoints(points, 0), kMatrixInvalidArgument);
  EXPECT_EQ(m.TransformPoints(points, -1), kMatrixInvalidArgument);
  EXPECT_EQ(m.TransformPoints(nullptr, 1), kMatrixInvalidArgument);
  EXPECT_EQ(points[0].x, 3);
  EXPECT_EQ(points[0].y, 4);
  EXPECT_EQ(m.TransformPoints(points, 1), kMatrixOk);
  // 3*2 + 1 = 7 and 4*2 + 1 = 9. The points are overwritten in place.
  EXPECT_EQ(points[0].x, 7);
  EXPECT_EQ(points[0].y, 9);
}

// Many random matrices: transforming by A then by B is transforming by the product,
// whichever of the two orders builds it; a matrix times its inverse is the identity.
TEST(MatrixTest, TransformingByAThenBIsTransformingByTheirProduct) {
  // The fixed seed gives the same numbers on each run of one build, so a failing round can be
  // repeated.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> element(-4.0, 4.0);
  std::uniform_real_distribution<double> offset(-1000.0, 1000.0);
  std::uniform_real_distribution<double> angle(-360.0, 360.0);
  auto randomMatrix = [&] {
    // The order in which the arguments are evaluated is unspecified, so another compiler may put
    // the drawn numbers in other places. The properties tested hold for any placement.
    CXDMatrix m(element(random), element(random), element(random), element(random), offset(random),
                offset(random));
    // Mix in the operations the page objects use.
    m.Rotate(angle(random), random() % 2);
    // The order is drawn as well, as 0 or 1.
    m.Translate(offset(random), offset(random), random() % 2);
    return m;
  };
  for (int round = 0; round < 2000; ++round) {
    CXDMatrix a = randomMatrix();
    CXDMatrix b = randomMatrix();
    const CXDPoint p = {offset(random), offset(random)};

    // The reference result: the point goes through A and then through B, with no product formed.
    CXDPoint stepwise[] = {p};
    a.TransformPoints(stepwise, 1);
    b.TransformPoints(stepwise, 1);

    CXDMatrix appended = a;  // A, then B after it
    ASSERT_EQ(appended.Multiply(&b, MatrixOrderAppend), kMatrixOk);
    CXDMatrix prepended = b;  // B, with A before it
    ASSERT_EQ(prepended.Multiply(&a, MatrixOrderPrepend), kMatrixOk);
    for (CXDMatrix* product : {&appended, &prepended}) {
      CXDPoint once[] = {p};
      product->TransformPoints(once, 1);
      // Coordinates can run to many thousands, so the allowed error grows with them. The added 1
      // keeps it from shrinking to nothing near the origin.
      const double scale = 1.0 + std::fabs(stepwise[0].x) + std::fabs(stepwise[0].y);
      EXPECT_NEAR(once[0].x, stepwise[0].x, 1e-9 * scale) << round;
      EXPECT_NEAR(once[0].y, stepwise[0].y, 1e-9 * scale) << round;
    }

    Elements ea = Of(a);
    const double det = ea.e[0] * ea.e[3] - ea.e[1] * ea.e[2];
    // Inverting divides by the determinant, so for a nearly singular matrix rounding errors would
    // outgrow the tolerances below. Such rounds skip only the inverse check, the product check
    // having already run.
    if (std::fabs(det) < 1e-3)
      continue;
    CXDMatrix inverse = a;
    ASSERT_EQ(inverse.Invert(), kMatrixOk);
    CXDMatrix roundTrip = a;
    roundTrip.Multiply(&inverse, MatrixOrderAppend);
    const Elements r = Of(roundTrip);
    const double expected[6] = {1, 0, 0, 1, 0, 0};
    // The offsets, at i = 4 and 5, get a looser bound because they are sums of large terms that
    // cancel, which leaves more rounding error than in the first four elements.
    for (int i = 0; i < 6; ++i)
      EXPECT_NEAR(r.e[i], expected[i], i < 4 ? 1e-9 : 1e-6) << round << " element " << i;
  }
}

}  // namespace
