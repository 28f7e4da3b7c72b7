/*
 * Holds a 2-D affine transform as six doubles and composes, inverts and applies it. Translate and
 * Rotate each build a small matrix and hand it to Multiply, and RotateAt chains three such steps,
 * so the order argument is checked in one place. Products there and in TransformPoints go through
 * MulAddClamped. The status is shared by the operations and tells only about the latest one, so
 * even a comparison overwrites it.
 */
#include "xps/filter/filters/layout/geometry/matrix.h"

#include <cfloat>
#include <cmath>
#include <new>
#include <utility>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

double MulAddClamped(double a, double b, double c, double d, double e) {
  // One long double factor in each product lifts the whole expression, so where that type is wider
  // than double the sum is rounded to double only once.
  const long double sum = static_cast<long double>(a) * b + static_cast<long double>(c) * d + e;
  const double rounded = static_cast<double>(sum);
  // Positive overflow stays finite so that a huge scale still gives a usable number;
  // negative infinity and NaN are left for the number text to refuse.
  if (rounded > DBL_MAX)
    return DBL_MAX;
  return rounded;
}

CXDMatrix::CXDMatrix(double m11,
                     double m12,
                     double m21,
                     double m22,
                     double offsetX,
                     double offsetY) {
  SetElements(m11, m12, m21, m22, offsetX, offsetY);
}

int32_t CXDMatrix::SetElements(double m11,
                               double m12,
                               double m21,
                               double m22,
                               double offsetX,
                               double offsetY) {
  m11_ = m11;
  m12_ = m12;
  m21_ = m21;
  m22_ = m22;
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  status_ = kMatrixOk;
  return status_;
}

int32_t CXDMatrix::GetElements(double* out) {
  if (out == nullptr) {
    status_ = kMatrixInvalidArgument;
    return status_;
  }
  out[0] = m11_;
  out[1] = m12_;
  out[2] = m21_;
  out[3] = m22_;
  out[4] = offsetX_;
  out[5] = offsetY_;
  status_ = kMatrixOk;
  return status_;
}

// The copy takes the elements but not the status: it starts at kMatrixOk, and the outcome of
// cloning is recorded in this object.
std::unique_ptr<CXDMatrix> CXDMatrix::Clone() {
  try {
    std::unique_ptr<CXDMatrix> copy =
        std::make_unique<CXDMatrix>(m11_, m12_, m21_, m22_, offsetX_, offsetY_);
    status_ = kMatrixOk;
    return copy;
  } catch (const std::bad_alloc&) {
    status_ = kMatrixOutOfMemory;
    return nullptr;
  }
}

bool CXDMatrix::Equals(const CXDMatrix* other) {
  if (other == nullptr) {
    status_ = kMatrixInvalidArgument;
    return false;
  }
  status_ = kMatrixOk;
  return m11_ == other->m11_ && m12_ == other->m12_ && m21_ == other->m21_ && m22_ == other->m22_ &&
         offsetX_ == other->offsetX_ && offsetY_ == other->offsetY_;
}

bool CXDMatrix::IsIdentity() {
  // The comparison is exact, with no tolerance, so rotations that add up to a full turn may still
  // not count as the identity because of rounding.
  const CXDMatrix identity;
  return Equals(&identity);
}

bool CXDMatrix::IsInvertible() {
  status_ = kMatrixOk;
  // A NaN determinant compares unequal to 0 and so counts as invertible.
  return m22_ * m11_ - m21_ * m12_ != 0.0;
}

int32_t CXDMatrix::Invert() {
  if (!IsInvertible()) {
    // IsInvertible has just set the status to kMatrixOk, so the failure must be recorded after it.
    status_ = kMatrixInvalidArgument;
    return status_;
  }
  double e[6];
  // The elements are copied first because the offsets below need the old values after the fields
  // are overwritten. The call also sets the status returned at the end.
  GetElements(e);
  const double det = MulAddClamped(e[0], e[3], -e[1], e[2], 0.0);
  m11_ = e[3] / det;
  m12_ = -(e[1] / det);
  m21_ = -(e[2] / det);
  m22_ = e[0] / det;
  // The offset is the old one taken back through the inverse. A scale of 2 with offset (10, 20)
  // has determinant 4 and gives a scale of 0.5 with offset (-5, -10).
  offsetX_ = (e[5] * e[2] - e[4] * e[3]) / det;
  offsetY_ = (e[4] * e[1] - e[5] * e[0]) / det;
  return status_;
}

int32_t CXDMatrix::Multiply(const CXDMatrix* a, int order) {
  if (a == nullptr || (order != MatrixOrderPrepend && order != MatrixOrderAppend)) {
    status_ = kMatrixInvalidArgument;
    return status_;
  }
  double t[6];
  GetElements(t);
  // For the append form the product is T*A: first = T, second = A; prepending exchanges
  // the roles.
  const double* first = t;
  // Both operands are copied before any field is written, so a may be this matrix itself.
  const double other[6] = {a->m11_, a->m12_, a->m21_, a->m22_, a->offsetX_, a->offsetY_};
  const double* second = other;
  if (order == MatrixOrderPrepend)
    std::swap(first, second);
  m11_ = MulAddClamped(second[0], first[0], second[2], first[1], 0.0);
  m12_ = MulAddClamped(second[1], first[0], second[3], first[1], 0.0);
  m21_ = MulAddClamped(second[0], first[2], second[2], first[3], 0.0);
  m22_ = MulAddClamped(second[1], first[2], second[3], first[3], 0.0);
  // The first transform's offset passes through the second before the second's own is added. With
  // T a scale of 2 and A a shift of 10 in x, appending gives an x offset of 10 and prepending
  // gives 20.
  offsetX_ = MulAddClamped(second[0], first[4], second[2], first[5], second[4]);
  offsetY_ = MulAddClamped(second[1], first[4], second[3], first[5], second[5]);
  return status_;
}

int32_t CXDMatrix::Translate(double dx, double dy, int order) {
  const CXDMatrix translation(1.0, 0.0, 0.0, 1.0, dx, dy);
  return Multiply(&translation, order);
}

int32_t CXDMatrix::Rotate(double angle, int order) {
  const double r = angle * kRadiansPerDegree;
  const double c = std::cos(r);
  const double s = std::sin(r);
  // Maps (1, 0) to (c, s), so 90 degrees turns the x axis towards positive y.
  const CXDMatrix rotation(c, s, -s, c, 0.0, 0.0);
  return Multiply(&rotation, order);
}

int32_t CXDMatrix::RotateAt(double angle, const CXDPoint& p, int order) {
  // Prepending applies the last step first, so the two translations change places. An
  // order other than the two fails at the first step.
  const double sign = order == MatrixOrderPrepend ? 1.0 : -1.0;
  // When appending, p is moved to the origin, the turn is made and p is moved back. From the
  // identity, 90 degrees about (10, 0) takes (20, 0) to (10, 0), then (0, 10), then (10, 10),
  // apart from rounding.
  if (Translate(sign * p.x, sign * p.y, order) != kMatrixOk)
    return status_;
  if (Rotate(angle, order) != kMatrixOk)
    return status_;
  return Translate(-sign * p.x, -sign * p.y, order);
}

int32_t CXDMatrix::TransformPoints(CXDPoint* points, int count) {
  if (points == nullptr || count <= 0) {
    status_ = kMatrixInvalidArgument;
    return status_;
  }
  for (int i = 0; i < count; ++i) {
    // Both coordinates are saved because the new y still needs the old x, which the next
    // assignment replaces.
    const double x = points[i].x;
    const double y = points[i].y;
    points[i].x = MulAddClamped(x, m11_, y, m21_, offsetX_);
    points[i].y = MulAddClamped(x, m12_, y, m22_, offsetY_);
  }
  status_ = kMatrixOk;
  return status_;
}
