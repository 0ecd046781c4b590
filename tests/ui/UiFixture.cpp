/*
 * Compares two vectors component by component within an inclusive tolerance and, on a mismatch,
 * reports both points.
 */
#include "UiFixture.h"

#include <cmath>
#include <sstream>

::testing::AssertionResult Near(engine::Vector2 a, engine::Vector2 b, float eps) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
  std::ostringstream s;
  s << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
  return ::testing::AssertionFailure() << s.str();
}
