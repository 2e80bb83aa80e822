// Checks a colour against expected channels: red, green and blue within a tolerance, alpha opaque.
#pragma once

#include <gtest/gtest.h>

#include "obb/types.h"

namespace obb::test {

inline void expect_rgb(Color c, double r, double g, double b, double tol = 5e-5) {
  EXPECT_NEAR(c.r, r, tol);
  EXPECT_NEAR(c.g, g, tol);
  EXPECT_NEAR(c.b, b, tol);
  EXPECT_EQ(c.a, 1.0);
}

}  // namespace obb::test
