// The hardware report (extension flags from a given extension string, the
// report lines, the CR LF log file) and the easing helper.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/hardware_info.h"
#include "engine/utility.h"
#include "platform/files.h"
#include "support/test_support.h"

namespace {

using corvane::THardwareInfo;

// Static THardwareInfo fields keep their values across tests, so the fixture sets the
// identification strings and limits that the report lines below expect, e.g. "Max Texture Size:
// 2048".
class HardwareInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    THardwareInfo::vendor = "V";
    THardwareInfo::renderer = "R";
    THardwareInfo::ogl_version = "2.1";
    THardwareInfo::max_tex_units = 4;
    THardwareInfo::max_tex_size = 2048;
    THardwareInfo::hw_max_lights = 8;
  }
};

TEST_F(HardwareInfo, FlagsComeFromTheExtensionString) {
  // The two positions are character offsets into the string. "GL_ARB_multitexture " is 20
  // characters, so GL_ARB_texture_compression starts at 20. The three names after it add 27, 22
  // and 21, which puts GL_EXT_texture_filter_anisotropic at 90.
  THardwareInfo::ParseExtensions(
      "GL_ARB_multitexture GL_ARB_texture_compression GL_ARB_shader_objects "
      "GL_ARB_vertex_shader GL_EXT_texture_filter_anisotropic ");
  EXPECT_EQ(THardwareInfo::vbo_support, 0);
  EXPECT_EQ(THardwareInfo::multitex_support, 1);
  EXPECT_EQ(THardwareInfo::tex_compression_position, 20);
  EXPECT_EQ(THardwareInfo::anisotropy_position, 90);
  EXPECT_EQ(THardwareInfo::vertex_shader_support, 1);
  EXPECT_EQ(THardwareInfo::shader_support, 0);  // needs both shader kinds

  // The second parse sets every flag checked here again from the new string, so names absent now
  // read 0 or -1 even though the first parse found them.
  THardwareInfo::ParseExtensions(
      "GL_ARB_vertex_buffer_object GL_ARB_shader_objects GL_ARB_vertex_shader "
      "GL_ARB_fragment_shader");
  EXPECT_EQ(THardwareInfo::vbo_support, 1);
  EXPECT_EQ(THardwareInfo::shader_support, 1);
  EXPECT_EQ(THardwareInfo::tex_compression_position, -1);
  EXPECT_EQ(THardwareInfo::anisotropy_position, -1);
  EXPECT_EQ(THardwareInfo::multitex_support, 0);
}

TEST_F(HardwareInfo, ReportListsNamesEndingAtASpace) {
  struct Case {
    const char* extensions;
    std::vector<std::string> names;
  } cases[] = {
      {"GL_A GL_B ", {"GL_A", "GL_B"}},
      {"GL_A GL_B", {"GL_A"}},  // no trailing space: the last name is not listed
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extensions);
    THardwareInfo::ParseExtensions(c.extensions);
    // The report is a fixed header block, then one line per listed extension name, then a blank
    // line and the closing marker.
    std::vector<std::string> expect = {
        "Corvane Hardwareinfo:", "", "Vendor:         V",    "Renderer:       R",
        "OpenGL-Version: 2.1",   "", "Max Texture Units: 4", "Max Texture Size:  2048",
        "Max Lights:        8",  "", "OpenGL Extensions:"};
    expect.insert(expect.end(), c.names.begin(), c.names.end());
    expect.push_back("");
    expect.push_back("- Ready -");
    EXPECT_EQ(THardwareInfo::ReportLines(), expect);
  }
}

// DisplayInfo writes CorvaneLog.txt into the current directory, so the test moves to a fresh
// temporary directory and moves back before reading the file.
TEST_F(HardwareInfo, LogFileHasCrLfLines) {
  THardwareInfo::ParseExtensions("GL_A ");
  const std::string old_dir = platform::CurrentDir();
  const std::string dir = testsupport::MakeTempDir("hwlog");
  ASSERT_TRUE(platform::ChangeDir(dir));
  THardwareInfo::DisplayInfo(1);
  platform::ChangeDir(old_dir);
  // Binary mode keeps the CR LF bytes as written. rfind with position 0 below can only match at
  // the start, so it checks that the file begins with the header.
  std::ifstream in(dir + "/CorvaneLog.txt", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  EXPECT_EQ(text.rfind("Corvane Hardwareinfo:\r\n\r\nVendor:         V\r\n", 0), 0u);
  EXPECT_NE(text.find("OpenGL Extensions:\r\nGL_A\r\n\r\n- Ready -\r\n"), std::string::npos);
}

// Each expected value equals current + (target - current) * rate, e.g. 10 + (0 - 10) * 0.25 = 7.5.
// A rate of 1 lands on the target, and equal values stay put.
TEST(Utility, UpdateValueEasesTowardsTheTarget) {
  struct Case {
    float current, target, rate, expect;
  } cases[] = {{0, 10, 0.5f, 5}, {3, 10, 1, 10}, {10, 0, 0.25f, 7.5f}, {4, 4, 0.3f, 4}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(corvane::TUtility::UpdateValue(c.current, c.target, c.rate), c.expect);
  }
}

}  // namespace
