// CXDMatrix: the 2-D affine transform of a page object, from the page's own coordinates
// to those of the sheet it is drawn on, in XPS units. A point (x, y) maps to
// (x*M11 + y*M21 + OffsetX, x*M12 + y*M22 + OffsetY): the row-vector convention and the
// element order of the XPS RenderTransform attribute.
//
// A plain value class: each operation records its outcome in a status, which most of
// them also return (kMatrixOk, kMatrixInvalidArgument, kMatrixOutOfMemory).
#pragma once

#include <cstdint>
#include <memory>

#include "xps/filter/filters/layout/geometry/point.h"

// How a composing operation combines its argument A with the current transform T.
enum XDMatrixOrder {
  MatrixOrderPrepend = 0,  // A is applied first, then T: T := A*T
  MatrixOrderAppend = 1,   // A is applied after T: T := T*A
};

// Outcomes of the matrix operations.
enum XDMatrixStatus : int32_t {
  kMatrixOk = 0,
  kMatrixInvalidArgument = 2,
  kMatrixOutOfMemory = 3,
};

// a*b + c*d + e in extended precision, rounded to a double. A sum that overflows to
// positive infinity gives the largest finite double; negative infinity and NaN are
// returned as they are.
double MulAddClamped(double a, double b, double c, double d, double e);

class CXDMatrix {
 public:
  // The identity.
  CXDMatrix() = default;
  CXDMatrix(double m11, double m12, double m21, double m22, double offsetX, double offsetY);

  int32_t SetElements(double m11,
                      double m12,
                      double m21,
                      double m22,
                      double offsetX,
                      double offsetY);
  // Copies M11, M12, M21, M22, OffsetX, OffsetY into out[0..5]; null out:
  // kMatrixInvalidArgument.
  int32_t GetElements(double* out);
  // A copy on the heap (status 0), or null with kMatrixOutOfMemory.
  std::unique_ptr<CXDMatrix> Clone();
  // All six elements equal as doubles (NaN is unequal to everything; 0 equals -0).
  // Null other: false, kMatrixInvalidArgument.
  bool Equals(const CXDMatrix* other);
  bool IsIdentity();
  // The determinant is not 0 (a NaN determinant counts as invertible).
  bool IsInvertible();
  // Replaces the matrix by its inverse; one that has none stays, with
  // kMatrixInvalidArgument.
  int32_t Invert();
  // Composes a with the matrix in the given order; a null a or another order leaves the
  // matrix unchanged with kMatrixInvalidArgument.
  int32_t Multiply(const CXDMatrix* a, int order);
  int32_t Translate(double dx, double dy, int order);
  // Rotation by angle degrees (clockwise on the page, whose y axis points down).
  int32_t Rotate(double angle, int order);
  // Rotation by angle degrees about p.
  int32_t RotateAt(double angle, const CXDPoint& p, int order);
  // Replaces every point by its image. Null points or count <= 0:
  // kMatrixInvalidArgument and nothing changes.
  int32_t TransformPoints(CXDPoint* points, int count);

  int32_t GetStatus() const { return status_; }

 private:
  double m11_ = 1.0;
  double m12_ = 0.0;
  double m21_ = 0.0;
  double m22_ = 1.0;
  double offsetX_ = 0.0;
  double offsetY_ = 0.0;
  int32_t status_ = kMatrixOk;
};
