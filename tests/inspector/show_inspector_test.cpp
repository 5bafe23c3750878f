// ostrovar --inspect: the show's inspector picks a top-level entity of the
// scene graph (keypad 7 / 9), hands it to the engine's inspector, and switches
// to the entity counts on keypad 8. Read through the texts it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/inspector.h"
#include "engine/corvane.h"
#include "engine/debug.h"
#include "engine/overlay2d.h"
#include "platform/input.h"
#include "support/gl_fixture.h"

using namespace corvane;

namespace {

class ShowInspectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::OpenEngineDisplay(128, 128)) << "no display";
    platform::FlushKeys();
    TDebug::debug_ent_no = 0;
    TDebug::info_page = 1;
    TOverlay2D::SetTextHook([this](int, int, const std::string& t) { drawn.push_back(t); });
  }
  void TearDown() override {
    TOverlay2D::SetTextHook(nullptr);
    ostrovar::EnableInspector(false);
    ClearWorld(1, 0, 0);
  }

  // One overlay phase; true when a drawn text starts with `prefix`.
  bool Shows(const std::string& prefix) {
    drawn.clear();
    BeginOverlay2D();
    ostrovar::DrawInspector(nullptr);
    EndOverlay2D();
    for (const std::string& t : drawn)
      if (t.rfind(prefix, 0) == 0) return true;
    return false;
  }

  std::vector<std::string> drawn;
};

TEST_F(ShowInspectorTest, StepsThroughTheTopLevelEntities) {
  TPivot* first = CreatePivot(nullptr);
  NameEntity(first, "stage");
  CreatePivot(first);  // a child: not a root
  TMesh* second = CreateCube(nullptr);
  NameEntity(second, "ball");

  EXPECT_FALSE(Shows("Root"));  // off unless --inspect
  ostrovar::EnableInspector(true);
  EXPECT_TRUE(Shows("Root 1/2"));
  EXPECT_TRUE(Shows("Entity: 0/1. Name: stage. Class: Pivot"));
  platform::PostKeyHit(platform::KEY_NUM0 + 9);
  // The inspector's own markers (made by the last frame) are not roots.
  EXPECT_TRUE(Shows("Root 2/2"));
  EXPECT_TRUE(Shows("Entity: 0/0. Name: ball. Class: Mesh"));
  platform::PostKeyHit(platform::KEY_NUM0 + 9);
  EXPECT_TRUE(Shows("Root 2/2"));  // stays on the last
  platform::PostKeyHit(platform::KEY_NUM0 + 8);
  EXPECT_TRUE(Shows("Entities: "));
  EXPECT_FALSE(Shows("Root"));
}

}  // namespace
