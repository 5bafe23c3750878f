/*
 * Checks only that the test support reports a non-empty source directory.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"

TEST(Smoke, SourceDirHasReadme) {
  EXPECT_FALSE(testsupport::SourceDir().empty());
}
