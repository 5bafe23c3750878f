// Helpers shared by the tests: where the sources, the build and the shared test
// data are, and scratch directories.
#pragma once

#include <string>

namespace testsupport {

std::string SourceDir();    // the project root
std::string BinaryDir();    // the build directory
std::string TestDataDir();  // tests/data (the model corpus is in models/)
// A fresh empty directory under the system temp dir, unique per call; all of
// them go when the test process exits.
std::string MakeTempDir(const std::string& tag);

}  // namespace testsupport
