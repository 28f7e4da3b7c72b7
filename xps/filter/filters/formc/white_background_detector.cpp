/*
 * Decides path by path whether a page's white background is being continued. Test checks the fill,
 * then the geometry passes through three steps: text to four points, points to a rectangle,
 * rectangle against the tiling. The first two depend on their arguments alone; the last compares
 * with rectangles and column edges kept from earlier calls, so the verdict depends on the order of
 * the calls. A path that does not qualify gives 0 with S_OK, while error codes stand for bad
 * arguments.
 */
#include "xps/filter/filters/formc/white_background_detector.h"

#include <cmath>
#include <string>

#include "xps/filter/filters/formc/form_text.h"
#include "xps/filter/framework/wide_to_double.h"

namespace {

constexpr char16_t kPathDelimiters[] = u" ,MLmlZz";
// Four points, two numbers each: a fifth point is no rectangle.
constexpr size_t kMostNumbers = 8;

bool IsDelimiter(WCHAR c) {
  for (const char16_t* d = kPathDelimiters; *d != 0; ++d) {
    if (*d == c)
      return true;
  }
  return false;
}

// The tokens of data up to its first NUL character; at most `most` of them, since a
// rectangle's data holds few and more only tell that it is none.
std::vector<std::u16string> PathTokens(std::u16string_view data, size_t most) {
  // The command letters are delimiters too, so they vanish: "F1 M 0,0 L 10,0 10,5 0,5 Z" gives F1
  // and eight numbers.
  std::vector<std::u16string> tokens;
  std::u16string token;
  for (size_t i = 0; tokens.size() < most; ++i) {
    const bool end = i == data.size() || data[i] == 0;
    if (end || IsDelimiter(data[i])) {
      if (!token.empty())
        tokens.push_back(token);
      token.clear();
      if (end)
        return tokens;
      continue;
    }
    token += data[i];
  }
  return tokens;
}

}  // namespace

HRESULT CXDWhiteBackgroundDetector::Test(std::u16string_view fill,
                                         std::u16string_view data,
                                         int32_t* out) {
  if (out == nullptr)
    return E_POINTER;
  if (fill.empty() || fill[0] == 0 || data.empty() || data[0] == 0)
    return E_INVALIDARG;
  *out = 0;
  int32_t white = 0;
  RETURN_IF_FAILED(IsWhiteFill(fill, &white));
  int32_t rectangle = 0;
  Rect rect;
  RETURN_IF_FAILED(ParseRectangle(data, &rectangle, &rect));
  if (white == 1 && rectangle == 1) {
    accepted_.push_front(rect);
    *out = 1;
  }
  return S_OK;
}

HRESULT CXDWhiteBackgroundDetector::IsWhiteFill(std::u16string_view fill, int32_t* out) {
  if (out == nullptr)
    return E_POINTER;
  if (fill.empty() || fill[0] == 0)
    return E_INVALIDARG;
  // A white fill is short; a longer one need not be copied to be told apart.
  constexpr size_t kLongestWhite = 9;
  if (fill.size() > kLongestWhite) {
    *out = 0;
    return S_OK;
  }
  // The view need not end in a NUL, so the copy supplies one. "#ffffff" passes; "#80FFFFFF" has
  // the same colour but is partly transparent and gives 0.
  const std::u16string upper = AsciiUpper(std::u16string(fill).c_str());
  *out = upper == u"#FFFFFFFF" || upper == u"#FFFFFF" ? 1 : 0;
  return S_OK;
}

HRESULT CXDWhiteBackgroundDetector::ParseRectangle(std::u16string_view data,
                                                   int32_t* out,
                                                   Rect* rect) {
  if (out == nullptr || rect == nullptr)
    return E_POINTER;
  *out = 0;
  Point points[4];
  int32_t ok = 0;
  RETURN_IF_FAILED(ParsePathPoints(data, &ok, points));
  if (ok == 0)
    return S_OK;
  Rect found;
  RETURN_IF_FAILED(IsAxisRectangle(points, &ok, &found));
  if (ok == 0)
    return S_OK;
  // Last, because it alone of the three steps changes the detector's state: data that is no
  // rectangle leaves no edge behind.
  RETURN_IF_FAILED(CheckCoverage(&found, &ok));
  if (ok == 0)
    return S_OK;
  *out = 1;
  *rect = found;
  return S_OK;
}

HRESULT CXDWhiteBackgroundDetector::ParsePathPoints(std::u16string_view data,
                                                    int32_t* ok,
                                                    Point points[4]) {
  if (ok == nullptr || points == nullptr)
    return E_POINTER;
  if (data.empty() || data[0] == 0)
    return E_INVALIDARG;
  *ok = 0;
  // The fill rule, eight numbers, and one more token that shows there are too many.
  const std::vector<std::u16string> tokens = PathTokens(data, kMostNumbers + 2);
  size_t first = 0;
  if (!tokens.empty() && tokens[0][0] == u'F')
    first = 1;  // the fill rule, F0 or F1
  // An outline that repeats its first point before Z has ten numbers and is turned down here. The
  // test also bounds count, so values cannot overrun.
  if (tokens.size() - first > kMostNumbers)
    return S_OK;
  double values[kMostNumbers] = {};
  size_t count = 0;
  for (size_t i = first; i < tokens.size(); ++i) {
    const double value = WideToDouble(tokens[i].c_str(), nullptr);
    if (std::isinf(value))
      return S_OK;
    values[count++] = value;
  }
  // Complete pairs fill the points in order; a value left over is dropped.
  for (size_t pair = 0; pair < count / 2; ++pair)
    points[pair] = Point{values[2 * pair], values[2 * pair + 1]};
  *ok = 1;
  return S_OK;
}

HRESULT CXDWhiteBackgroundDetector::IsAxisRectangle(const Point points[4],
                                                    int32_t* out,
                                                    Rect* rect) {
  if (points == nullptr || out == nullptr || rect == nullptr)
    return E_INVALIDARG;
  *out = 0;
  for (int i = 0; i < 4; ++i) {
    const Point& p = points[i];
    const Point& next = points[(i + 1) % 4];
    // Adding 3 steps back one corner without a negative index: corner 0 gets corner 3.
    const Point& previous = points[(i + 3) % 4];
    if (next.x == p.x) {
      if (previous.y != p.y)
        return S_OK;
    } else if (next.y == p.y) {
      if (previous.x != p.x)
        return S_OK;
    } else {
      return S_OK;
    }
  }
  // Whatever corner comes first, the one smallest in both x and y replaces any other and is not
  // replaced again; the same holds for the largest. From (10,0), (10,5), (0,5), (0,0), low moves
  // over (0,5) to (0,0) and high moves to (10,5).
  Point low = points[0];
  Point high = points[0];
  for (int i = 1; i < 4; ++i) {
    const Point& p = points[i];
    if (p.x - low.x < 0 || p.y - low.y < 0)
      low = p;
    if (p.x - high.x > 0 || p.y - high.y > 0)
      high = p;
  }
  *rect = Rect{low.x, low.y, std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
  *out = 1;
  return S_OK;
}

HRESULT CXDWhiteBackgroundDetector::CheckCoverage(const Rect* rect, int32_t* out) {
  if (rect == nullptr || out == nullptr)
    return E_INVALIDARG;
  *out = 0;
  const Rect& r = *rect;
  // A first rectangle at 0,0 of 100 by 50 sets columnRight_ to 100. One at 0,50 of the same size
  // continues the column; one at 100,0 of 80 by 50 then opens the next, and columnRight_ becomes
  // 180.
  if (accepted_.empty()) {
    columnRight_ = r.width + r.x;
  } else {
    const Rect& newest = accepted_.front();
    int32_t fits = 0;
    if (newest.y + newest.height == r.y && newest.x == r.x &&
        newest.width + newest.x == r.width + r.x) {
      // Below the newest rectangle, in the same column.
      fits = 1;
      if (!previousEdges_.empty())
        RETURN_IF_FAILED(CheckColumnEdges(&r, 0, &fits));
    } else {
      // The top of a new column to the right of the current one.
      if (accepted_.back().y != r.y || columnRight_ != r.x)
        return S_OK;
      previousEdges_ = std::move(currentEdges_);
      currentEdges_.clear();
      // The start is passed as known since previousEdges_ holds bottom edges, where the columns'
      // common top is not to be looked for.
      RETURN_IF_FAILED(CheckColumnEdges(&r, 1, &fits));
      if (fits == 1)
        columnRight_ = r.width + r.x;
    }
    if (fits == 0)
      return S_OK;
  }
  currentEdges_.push_back(r.y + r.height);
  *out = 1;
  return S_OK;
}

HRESULT CXDWhiteBackgroundDetector::CheckColumnEdges(const Rect* rect,
                                                     int32_t startKnown,
                                                     int32_t* out) const {
  if (rect == nullptr || out == nullptr)
    return E_INVALIDARG;
  *out = 0;
  const double top = rect->y;
  const double bottom = rect->y + rect->height;
  bool hasStart = startKnown != 0;
  bool hasEnd = false;
  double next = 0;
  for (double edge : previousEdges_) {
    if (edge == top)
      hasStart = true;
    if (edge > top && next == 0)
      next = edge;
    if (edge == bottom)
      hasEnd = true;
  }
  // With previous edges 50 and 100, a rectangle from 0 to 30 that opens a column fits, as it ends
  // before 50. The one below starts at 30, on no edge, so it must end exactly at 50: 30 to 40 and
  // 30 to 100 are both refused. An opening one from 0 to 100 fits because it ends on an edge.
  if (!hasStart)
    *out = bottom == next ? 1 : 0;
  else
    *out = next > bottom || hasEnd ? 1 : 0;
  return S_OK;
}
