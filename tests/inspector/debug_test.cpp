// The debug overlay (TDebug): the texts it hands to the text layer, read
// through TOverlay2D's text hook, and its markers, read back as pixels of the
// next render. Keypad keys are posted as real hits.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/corvane.h"
#include "engine/debug.h"
#include "engine/overlay2d.h"
#include "platform/input.h"
#include "support/gl_fixture.h"
#include "support/test_support.h"

using namespace corvane;

namespace {

constexpr int kSize = 128;
constexpr int kPlus = 107, kMinus = 109, kMultiply = 106, kDivide = 111, kPad0 = 96;

struct DrawnText {
  int x, y;
  std::string text;
};

class DebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::OpenEngineDisplay(kSize, kSize)) << "no display";
    platform::FlushKeys();
    TDebug::debug_ent_no = 0;
    TDebug::debug_surf_no = 0;
    TDebug::info_page = 1;
    TDebug::show_markers = 1;
    TOverlay2D::SetTextHook([this](int x, int y, const std::string& t) {
      drawn.push_back({x, y, t});
    });
  }
  void TearDown() override {
    TOverlay2D::SetTextHook(nullptr);
    ClearWorld(1, 0, 0);
  }

  // Runs one inspector frame (in the overlay phase, as an application would)
  // and returns what it drew, by position.
  std::map<std::pair<int, int>, std::string> Frame(TEntity* ent, TCamera* cam,
                                                   TEntity** selected = nullptr) {
    drawn.clear();
    BeginOverlay2D();
    TEntity* s = DebugEntity(ent, cam);
    EndOverlay2D();
    if (selected) *selected = s;
    std::map<std::pair<int, int>, std::string> at;
    for (const DrawnText& d : drawn) at[{d.x, d.y}] = d.text;
    return at;
  }

  static void Press(int key, int times = 1) {
    for (int i = 0; i < times; ++i) platform::PostKeyHit(key);
  }

  std::vector<DrawnText> drawn;
};

TEST_F(DebugTest, WorldCounts) {
  CreateCamera(nullptr);
  CreateLight(1, nullptr);
  CreatePivot(nullptr);
  CreatePivot(nullptr);
  CreateCube(nullptr);
  CreateSprite(nullptr);
  drawn.clear();
  BeginOverlay2D();
  DebugWorld();
  EndOverlay2D();
  const std::vector<std::pair<int, std::string>> want = {
      {120, "Entities: 6"}, {140, "Cameras: 1"}, {160, "Lights: 1"}, {180, "Pivots: 2"},
      {200, "Meshes: 2"},   {220, "Sprites: 1"}, {240, "Bones: 0"}};
  ASSERT_EQ(drawn.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(drawn[i].x, 0);
    EXPECT_EQ(drawn[i].y, want[i].first);
    EXPECT_EQ(drawn[i].text, want[i].second);
  }
}

TEST_F(DebugTest, NullEntityDrawsNothing) {
  TEntity* selected = CreatePivot(nullptr);
  EXPECT_TRUE(Frame(nullptr, nullptr, &selected).empty());
  EXPECT_EQ(selected, nullptr);
}

TEST_F(DebugTest, KeypadWalksTheDescendants) {
  // root: a (child a1), b; depth-first pre-order a, a1, b.
  TPivot* root = CreatePivot(nullptr);
  NameEntity(root, "root");
  TPivot* a = CreatePivot(root);
  NameEntity(a, "a");
  TPivot* a1 = CreatePivot(a);
  NameEntity(a1, "a1");
  TPivot* b = CreatePivot(root);
  NameEntity(b, "b");

  TEntity* selected = nullptr;
  EXPECT_EQ((Frame(root, nullptr, &selected)[{0, 0}]), "Entity: 0/3. Name: root. Class: Pivot");
  EXPECT_EQ(selected, root);
  const struct {
    int key, times;
    TEntity* want;
    const char* header;
  } steps[] = {
      {kPlus, 1, a, "Entity: 1/3. Name: a. Class: Pivot"},
      {kPlus, 1, a1, "Entity: 2/3. Name: a1. Class: Pivot"},
      {kPlus, 5, b, "Entity: 3/3. Name: b. Class: Pivot"},  // clamped to the last
      {kMinus, 2, a, "Entity: 1/3. Name: a. Class: Pivot"},
      {kMinus, 9, root, "Entity: 0/3. Name: root. Class: Pivot"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.header);
    Press(step.key, step.times);
    EXPECT_EQ((Frame(root, nullptr, &selected)[{0, 0}]), step.header);
    EXPECT_EQ(selected, step.want);
  }
  // Without descendants it always shows the entity itself.
  Press(kPlus, 3);
  EXPECT_EQ((Frame(a1, nullptr, &selected)[{0, 0}]), "Entity: 0/0. Name: a1. Class: Pivot");
  EXPECT_EQ(selected, a1);
}

TEST_F(DebugTest, PositionPage) {
  TPivot* parent = CreatePivot(nullptr);
  PositionEntity(parent, 1, 0, 0, 0);
  TPivot* p = CreatePivot(parent);
  PositionEntity(p, 0, 2, 3, 0);
  TurnEntity(p, 0, 90, 0, 0);
  Press(kPlus);
  auto at = Frame(parent, nullptr);
  EXPECT_EQ((at[{0, 40}]), "1. Entity Position Info");
  EXPECT_EQ((at[{0, 80}]), "Global:");
  EXPECT_EQ((at[{0, 100}]), "X: 1.00000000");
  EXPECT_EQ((at[{0, 120}]), "Y: 2.00000000");
  EXPECT_EQ((at[{0, 140}]), "Z: 3.00000000");
  EXPECT_EQ((at[{0, 160}]), "Pitch: 0.00000000");
  EXPECT_EQ((at[{0, 240}]), "Local:");
  EXPECT_EQ((at[{0, 260}]), "X: 0.00000000");
  EXPECT_EQ((at[{0, 280}]), "Y: 2.00000000");
  EXPECT_EQ((at[{0, 340}]), "Yaw: 90.0000000");
  EXPECT_EQ((at[{0, 360}]), "Roll: 0.00000000");
  // The global matrix, line j showing grid[0..3][j]: the last column holds
  // the global position (z stored negated), the last line is 0 0 0 1.
  EXPECT_EQ((at[{300, 400}]), "1.00000000");
  EXPECT_EQ((at[{300, 420}]), "2.00000000");
  EXPECT_EQ((at[{300, 440}]), "-3.00000000");
  EXPECT_EQ((at[{0, 460}]), "0.00000000");
  EXPECT_EQ((at[{300, 460}]), "1.00000000");
  EXPECT_EQ((at[{0, 400}]), "0.00000000");  // cos 90 degrees, shown as 0
}

TEST_F(DebugTest, SurfacePage) {
  TMesh* mesh = CreateMesh(nullptr);
  TSurface* s1 = CreateSurface(mesh, nullptr);
  for (int i = 0; i < 3; ++i) AddVertex(s1, static_cast<float>(i), 1, 0, 0, 0, 0);
  AddTriangle(s1, 0, 1, 2);
  TSurface* s2 = CreateSurface(mesh, nullptr);
  for (int i = 0; i < 4; ++i) AddVertex(s2, static_cast<float>(i), 2, 0, 0, 0, 0);
  AddTriangle(s2, 0, 1, 2);
  AddTriangle(s2, 0, 2, 3);
  Press(kPad0 + 2);
  auto at = Frame(mesh, nullptr);
  EXPECT_EQ((at[{0, 40}]), "2. Surface Info");
  EXPECT_EQ((at[{0, 80}]), "Surface 1/2");
  EXPECT_EQ((at[{0, 100}]), "Vertices: 3/7");
  EXPECT_EQ((at[{0, 120}]), "Triangles: 1/3");
  EXPECT_EQ((at[{0, 160}]), "Alpha Enabled: 0");
  // Only the model readers set the vertex range; a surface built in code
  // keeps the values it started with.
  EXPECT_EQ((at[{0, 200}]), "Surf Vmin: 1000000");
  EXPECT_EQ((at[{0, 220}]), "Surf Vmax: 0");
  Press(kMultiply, 4);  // clamped to the last surface
  at = Frame(mesh, nullptr);
  EXPECT_EQ((at[{0, 80}]), "Surface 2/2");
  EXPECT_EQ((at[{0, 100}]), "Vertices: 4/7");
  Press(kDivide, 4);
  EXPECT_EQ((Frame(mesh, nullptr)[{0, 80}]), "Surface 1/2");

  TPivot* pivot = CreatePivot(nullptr);
  at = Frame(pivot, nullptr);
  EXPECT_EQ((at[{0, 80}]), "Entity is not a mesh!");
  EXPECT_EQ(at.count({0, 40}), 0u);
  EXPECT_EQ(TDebug::debug_surf_no, 0);
  // A mesh without surfaces.
  EXPECT_EQ((Frame(CreateMesh(nullptr), nullptr)[{0, 80}]), "No surface");
}

TEST_F(DebugTest, BrushPage) {
  TMesh* mesh = CreateMesh(nullptr);
  TBrush* brush = CreateBrush(255, 0, 0);
  TTexture* tex = CreateTexture(8, 8, 9, 1);
  BrushTexture(brush, tex, 0, 1);
  const std::string file = testsupport::TestDataDir() + "/models/b3d/minetest_game/carts_cart.png";
  TTexture* loaded = LoadTexture(file, 2);
  ASSERT_NE(loaded, nullptr);
  BrushTexture(brush, loaded, 0, 2);
  CreateSurface(mesh, brush);
  FreeBrush(brush);
  EntityAlpha(mesh, 0.5f);
  EntityFX(mesh, 16);
  Press(kPad0 + 3);
  auto at = Frame(mesh, nullptr);
  EXPECT_EQ((at[{0, 40}]), "3. Brush Info");
  EXPECT_EQ((at[{0, 80}]), "Surface 1/1 Brush:");
  EXPECT_EQ((at[{0, 120}]), "Red: 1.00000000");
  EXPECT_EQ((at[{0, 140}]), "Green: 0.00000000");
  // Slot 0 is empty; slot 1 holds the made texture (no file), three lines
  // from y = 300, and slot 2 the loaded one from y = 360.
  EXPECT_EQ(at.count({0, 240}), 0u);
  EXPECT_EQ((at[{0, 300}]), "Tex1 Name: ");
  EXPECT_EQ((at[{0, 320}]), "Tex1 Flags: 9");
  EXPECT_EQ((at[{0, 340}]), "Tex1 Blend: 2");
  EXPECT_EQ((at[{0, 360}]), "Tex2 Name: " + file);
  EXPECT_EQ((at[{0, 380}]), "Tex2 Flags: 11");  // 2 and the default filter's 1 + 8
  EXPECT_EQ(at.count({0, 420}), 0u);
  EXPECT_EQ((at[{200, 80}]), "Entity Brush:");
  EXPECT_EQ((at[{200, 180}]), "Alpha: 0.500000000");
  EXPECT_EQ((at[{200, 220}]), "FX: 16");
  EXPECT_EQ(at.count({200, 240}), 0u);
  FreeTexture(tex);
  FreeTexture(loaded);

  at = Frame(CreatePivot(nullptr), nullptr);
  EXPECT_EQ((at[{0, 100}]), "No surface");
  EXPECT_EQ((at[{200, 80}]), "Entity Brush:");
}

TEST_F(DebugTest, CameraPages) {
  TCamera* cam = CreateCamera(nullptr);
  TMesh* cube = CreateCube(nullptr);
  PositionEntity(cube, 0, 0, 5, 0);
  RenderWorld();
  for (int page : {4, 5}) {
    SCOPED_TRACE(page);
    Press(kPad0 + page);
    auto at = Frame(cube, nullptr);
    EXPECT_EQ((at[{0, 40}]), "3. Camera Info");
    EXPECT_EQ((at[{0, 80}]), "Camera entity not specified!");
    // The near plane (range 1) lies 4 in front of the cube's centre, and the
    // cube's bounding sphere has radius sqrt(3): 4 + sqrt(3).
    at = Frame(cube, cam);
    const std::string line = at[{0, 80}];
    ASSERT_EQ(line.rfind("EntityInView: ", 0), 0u) << line;
    EXPECT_NEAR(std::stod(line.substr(14)), 4 + std::sqrt(3.0), 1e-5) << line;
  }
  PositionEntity(cube, 0, 0, -5, 0);
  EXPECT_EQ((Frame(cube, cam)[{0, 80}]), "EntityInView: 0.00000000");
}

// At the start of each frame the descendant selected until then is painted
// white; the entity itself (number 0) never is, nor is any other descendant.
TEST_F(DebugTest, PreviousSelectionTurnsWhite) {
  TMesh* root = CreateCube(nullptr);
  TMesh* a = CreateCube(root);
  TMesh* b = CreateCube(root);
  EntityColor(root, 0, 0, 255);
  EntityColor(a, 255, 0, 0);
  EntityColor(b, 0, 255, 0);
  auto colour = [](TEntity* e) {
    return std::vector<float>{e->brush.red, e->brush.green, e->brush.blue};
  };
  const std::vector<float> white{1, 1, 1}, red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
  Frame(root, nullptr);
  Press(kPlus);
  Frame(root, nullptr);  // selects a; nothing was selected before it
  EXPECT_EQ(colour(root), blue);
  EXPECT_EQ(colour(a), red);
  Press(kPlus);
  Frame(root, nullptr);  // a was selected: white; b is selected now
  EXPECT_EQ(colour(a), white);
  EXPECT_EQ(colour(b), green);
  Frame(root, nullptr);  // b stays selected and turns white
  EXPECT_EQ(colour(b), white);
  EXPECT_EQ(colour(root), blue);
}

// The "X" (bounding-box centre) and "O" (position) markers land on the
// projected points.
TEST_F(DebugTest, PositionMarkers) {
  TCamera* cam = CreateCamera(nullptr);
  TMesh* cube = CreateCube(nullptr);
  PositionMesh(cube, 0, 2.5f, 0);  // the box's centre is above the entity's origin
  PositionEntity(cube, 0, 0, 5, 0);
  RenderWorld();
  Frame(cube, cam);
  std::map<std::string, std::pair<int, int>> marks;
  for (const DrawnText& d : drawn) marks[d.text] = {d.x, d.y};
  ASSERT_EQ(marks.count("X"), 1u);
  ASSERT_EQ(marks.count("O"), 1u);
  EXPECT_NEAR(marks["O"].first, kSize / 2, 1);
  EXPECT_NEAR(marks["O"].second, kSize / 2, 1);
  EXPECT_NEAR(marks["X"].first, kSize / 2, 1);
  EXPECT_NEAR(marks["X"].second, kSize / 2 - 0.5 * kSize * 2.5 / 5, 1);
}

// The bounding-sphere and surface markers are meshes drawn by the next render.
TEST_F(DebugTest, MarkersShowInTheNextRender) {
  TCamera* cam = CreateCamera(nullptr);
  CameraClsColor(cam, 0, 0, 0);
  TMesh* cube = CreateCube(nullptr);
  EntityFX(cube, 1);  // full bright: plain white
  PositionEntity(cube, 0, 0, 6, 0);
  ScaleEntity(cube, 0.5f, 0.5f, 0.5f, 0);
  const int c = kSize / 2;
  // Beside the cube, inside its bounding sphere (radius sqrt(3) / 2).
  const int beside = c + static_cast<int>(0.75 / 6 * c);

  RenderWorld();
  const testsupport::Rgba plain_centre = testsupport::ReadPixel(c, c);
  const testsupport::Rgba plain_beside = testsupport::ReadPixel(beside, c);
  EXPECT_TRUE(testsupport::Near(plain_centre, 255, 255, 255, 3));
  EXPECT_TRUE(testsupport::Near(plain_beside, 0, 0, 0, 3));

  Frame(cube, cam);  // markers on
  RenderWorld();
  const testsupport::Rgba marked_centre = testsupport::ReadPixel(c, c);
  const testsupport::Rgba marked_beside = testsupport::ReadPixel(beside, c);
  // The red surface copy over the white face (alpha 0.5) and the translucent
  // red sphere around it.
  EXPECT_GE(marked_centre.r, marked_centre.g + 25);
  EXPECT_GT(marked_beside.r, 20);
  EXPECT_LT(marked_beside.g, 5);

  Press(kPad0);  // markers off
  Frame(cube, cam);
  RenderWorld();
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(c, c), 255, 255, 255, 3));
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(beside, c), 0, 0, 0, 3));
}

TEST_F(DebugTest, FreedMarkersAreMadeAgain) {
  TMesh* cube = CreateCube(nullptr);
  Frame(cube, nullptr);
  ASSERT_NE(TDebug::sphere_marker, nullptr);
  ClearWorld(1, 0, 0);
  EXPECT_EQ(TDebug::sphere_marker, nullptr);
  EXPECT_EQ(TDebug::surface_marker, nullptr);
  cube = CreateCube(nullptr);
  Frame(cube, nullptr);
  EXPECT_NE(TDebug::sphere_marker, nullptr);
  EXPECT_NE(TDebug::surface_marker, nullptr);
}

}  // namespace
