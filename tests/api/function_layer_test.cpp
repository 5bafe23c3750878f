// The flat function layer, through corvane.h alone: every one of the engine's
// 203 functions is named in the table below and called on a small live world
// (a name that is missing or spelt differently in corvane.h does not compile;
// a wrong argument count or order does not either). Then the rows whose
// forwarding is not the plain "method of the first argument" rule are checked
// by what they return.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/corvane.h"
#include "platform/display.h"
#include "support/error_capture.h"
#include "support/test_support.h"

using namespace corvane;

namespace {

constexpr int kSize = 64;

// The display is opened once per process: the function-local static runs its lambda on the first
// call only, so the SetUp of every test and the Graphics3D row all share that first result, and a
// failed open is never retried. Windowed mode is forced before Graphics3D runs.
bool OpenDisplay() {
  static const bool opened = [] {
    platform::ForceWindowed(true);
    Graphics3D(kSize, kSize, 0, 2, 60);
    return platform::DisplayIsOpen();
  }();
  return opened;
}

// Paths are taken under the test data's models folder, so "b3d/irrlicht/ninja.b3d" becomes the
// data directory followed by "/models/b3d/irrlicht/ninja.b3d".
std::string Model(const std::string& rel) {
  return testsupport::TestDataDir() + "/models/" + rel;
}

// A small world every row can act on.
struct World {
  // SetUp fills every field and TearDown ends the world. The rows in Rows() read these pointers
  // and never replace them, so all rows act on the same few objects in table order.
  TCamera* cam = nullptr;
  TLight* light = nullptr;
  TPivot* pivot = nullptr;
  TMesh* mesh = nullptr;
  TSprite* sprite = nullptr;
  TSurface* surf = nullptr;
  TTexture* tex = nullptr;
  TBrush* brush = nullptr;
};

// One table entry: a name and a call on the shared World.
struct Row {
  // For ROW entries this is the stringised identifier. Hand-written Row entries give it as a plain
  // string, which is checked only for duplicates and used as the trace label.
  const char* name;
  std::function<void(World&)> call;
};

// The row's name is the function's identifier, so the table cannot name a
// function that corvane.h does not declare.
#define ROW(fn, ...)                                                \
  Row {                                                             \
#fn, [](World & w) { (void)w, (void)corvane::fn(__VA_ARGS__); } \
  }

// Built once and kept for the process. Rows run in this order on one World, so earlier rows set up
// later ones. For example, EntityParent makes the sprite the pivot's child before CountChildren
// and GetChild(w.pivot, 1) read it. AddTriangle 0, 1, 2 relies on the three vertices SetUp added
// to w.surf.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      // World (TGlobal). Graphics3D opened the display in OpenDisplay.
      Row{"Graphics3D", [](World&) { EXPECT_TRUE(OpenDisplay()); }},
      ROW(AntiAlias, 0),
      ROW(Wireframe, 0),
      ROW(AmbientLight, 128, 128, 128),
      ROW(ClearCollisions),
      ROW(Collisions, 1, 2, 2, 1),
      Row{"ClearWorld",
          [](World&) {
            // The pivot gives ClearWorld something in the world. With all flags zero, the camera,
            // cube, surface, texture and brush in World stay usable by every row after this one.
            TPivot* p = CreatePivot(nullptr);
            (void)p;
            ClearWorld(0, 0, 0);  // flags 0: nothing goes
          }},
      ROW(UpdateWorld, 1),
      ROW(RenderWorld),
      // Entity methods.
      Row{"FreeEntity", [](World&) { FreeEntity(CreatePivot(nullptr)); }},
      Row{"CopyEntity", [](World& w) { FreeEntity(CopyEntity(w.mesh, nullptr)); }},
      ROW(PositionEntity, w.mesh, 0, 0, 5, 0),
      ROW(MoveEntity, w.pivot, 1, 0, 0),
      ROW(TranslateEntity, w.pivot, 0, 1, 0, 1),
      ROW(ScaleEntity, w.pivot, 1, 1, 1, 0),
      ROW(RotateEntity, w.pivot, 0, 10, 0, 0),
      ROW(TurnEntity, w.pivot, 0, 5, 0, 0),
      ROW(PointEntity, w.pivot, w.mesh, 0),
      ROW(ExtractAnimSeq, w.mesh, 0, 0, 0),
      ROW(Animate, w.mesh, 0, 1, 0, 0),
      ROW(SetAnimTime, w.mesh, 0, 0),
      ROW(AnimSeq, w.mesh),
      ROW(AnimLength, w.mesh),
      ROW(AnimTime, w.mesh),
      ROW(Animating, w.mesh),
      ROW(EntityColor, w.mesh, 255, 128, 0),
      ROW(EntityAlpha, w.mesh, 1),
      ROW(EntityShininess, w.mesh, 0.5f),
      ROW(EntityTexture, w.mesh, w.tex, 0, 0),
      ROW(EntityBlend, w.mesh, 1),
      ROW(EntityFX, w.mesh, 0),
      ROW(EntityAutoFade, w.mesh, 10, 20),
      ROW(PaintEntity, w.mesh, w.brush),
      ROW(EntityOrder, w.pivot, 0),
      ROW(ShowEntity, w.mesh),
      ROW(HideEntity, w.pivot),
      ROW(NameEntity, w.mesh, "box"),
      ROW(EntityParent, w.sprite, w.pivot, 1),
      ROW(GetParent, w.sprite),
      ROW(EntityX, w.mesh, 1),
      ROW(EntityY, w.mesh, 1),
      ROW(EntityZ, w.mesh, 1),
      ROW(EntityPitch, w.mesh, 0),
      ROW(EntityYaw, w.mesh, 0),
      ROW(EntityRoll, w.mesh, 0),
      ROW(EntityClass, w.mesh),
      ROW(EntityName, w.mesh),
      ROW(CountChildren, w.pivot),
      ROW(GetChild, w.pivot, 1),
      ROW(FindChild, w.pivot, "none"),
      ROW(EntityDistance, w.mesh, w.pivot),
      ROW(DeltaYaw, w.mesh, w.pivot),
      ROW(DeltaPitch, w.mesh, w.pivot),
      ROW(GetMatElement, w.mesh, 3, 1),
      ROW(ResetEntity, w.mesh),
      ROW(EntityRadius, w.mesh, 1, 1),
      ROW(EntityBox, w.mesh, -1, -1, -1, 2, 2, 2),
      ROW(EntityType, w.mesh, 1, 0),
      ROW(EntityPickMode, w.mesh, 2, 1),
      ROW(EntityCollided, w.mesh, 2),
      ROW(CountCollisions, w.mesh),
      ROW(CollisionX, w.mesh, 1),
      ROW(CollisionY, w.mesh, 1),
      ROW(CollisionZ, w.mesh, 1),
      ROW(CollisionNX, w.mesh, 1),
      ROW(CollisionNY, w.mesh, 1),
      ROW(CollisionNZ, w.mesh, 1),
      ROW(CollisionTime, w.mesh, 1),
      ROW(CollisionEntity, w.mesh, 1),
      ROW(CollisionSurface, w.mesh, 1),
      ROW(CollisionTriangle, w.mesh, 1),
      ROW(GetEntityType, w.mesh),
      ROW(MeshCullRadius, w.mesh, 0),
      ROW(EntityScaleX, w.mesh, 1),
      ROW(EntityScaleY, w.mesh, 1),
      ROW(EntityScaleZ, w.mesh, 1),
      // Entity functions.
      ROW(TFormPoint, 1, 2, 3, w.mesh, nullptr),
      ROW(TFormVector, 1, 0, 0, w.mesh, nullptr),
      ROW(TFormNormal, 0, 1, 0, w.mesh, nullptr),
      ROW(TFormedX),
      ROW(TFormedY),
      ROW(TFormedZ),
      // Camera.
      Row{"CreateCamera", [](World&) { FreeEntity(CreateCamera(nullptr)); }},
      ROW(CameraViewport, w.cam, 0, 0, kSize, kSize),
      ROW(CameraClsColor, w.cam, 0, 0, 32),
      ROW(CameraClsMode, w.cam, 1, 1),
      ROW(CameraRange, w.cam, 0.5f, 100),
      ROW(CameraZoom, w.cam, 1),
      ROW(CameraProjMode, w.cam, 1),
      ROW(CameraFogMode, w.cam, 0),
      ROW(CameraFogColor, w.cam, 0, 0, 0),
      ROW(CameraFogRange, w.cam, 1, 100),
      ROW(CameraProject, w.cam, 0, 0, 5),
      ROW(EntityInView, w.mesh, w.cam),
      ROW(ProjectedX),
      ROW(ProjectedY),
      ROW(ProjectedZ),
      // Light and pivot.
      Row{"CreateLight", [](World&) { FreeEntity(CreateLight(2, nullptr)); }},
      ROW(LightRange, w.light, 50),
      ROW(LightColor, w.light, 255, 255, 255),
      ROW(LightConeAngles, w.light, 10, 40),
      Row{"CreatePivot", [](World&) { FreeEntity(CreatePivot(nullptr)); }},
      // Mesh.
      Row{"CreateMesh", [](World&) { FreeEntity(CreateMesh(nullptr)); }},
      Row{"LoadMesh",
          [](World&) {
            // EXPECT_NE does not leave the lambda on failure, so the null check is what keeps
            // FreeEntity from getting a null mesh.
            TMesh* m = LoadMesh(Model("3ds/assimp/test1.3ds"), nullptr);
            EXPECT_NE(m, nullptr);
            if (m) FreeEntity(m);
          }},
      Row{"LoadAnimMesh",
          [](World&) {
            // The same load-check-free pattern as LoadMesh, with a skinned B3D model.
            TMesh* m = LoadAnimMesh(Model("b3d/irrlicht/ninja.b3d"), nullptr);
            EXPECT_NE(m, nullptr);
            if (m) FreeEntity(m);
          }},
      Row{"CreateCube", [](World&) { FreeEntity(CreateCube(nullptr)); }},
      Row{"CreateSphere", [](World&) { FreeEntity(CreateSphere(8, nullptr)); }},
      Row{"CreateCylinder", [](World&) { FreeEntity(CreateCylinder(8, 1, nullptr)); }},
      Row{"CreateCone", [](World&) { FreeEntity(CreateCone(8, 1, nullptr)); }},
      Row{"CopyMesh", [](World& w) { FreeEntity(CopyMesh(w.mesh, nullptr)); }},
      Row{"AddMesh",
          [](World& w) {
            // A fresh empty mesh is the target, so the cube is added into something holding
            // nothing else. The target is freed here instead of lasting until TearDown.
            TMesh* target = CreateMesh(nullptr);
            EXPECT_EQ(AddMesh(w.mesh, target), nullptr);
            FreeEntity(target);
          }},
      Row{"FlipMesh",
          [](World& w) {
            // Only the first flip's return is checked. The second call flips the cube again, with
            // its result unused.
            EXPECT_EQ(FlipMesh(w.mesh), nullptr);
            FlipMesh(w.mesh);
          }},
      ROW(PaintMesh, w.mesh, w.brush),
      ROW(FitMesh, w.mesh, -1, -1, -1, 2, 2, 2, 1),
      ROW(ScaleMesh, w.mesh, 1, 1, 1),
      ROW(RotateMesh, w.mesh, 0, 0, 0),
      ROW(PositionMesh, w.mesh, 0, 0, 0),
      ROW(UpdateNormals, w.mesh),
      ROW(CreateSurface, w.mesh, w.brush),
      ROW(MeshWidth, w.mesh),
      ROW(MeshHeight, w.mesh),
      ROW(MeshDepth, w.mesh),
      ROW(CountSurfaces, w.mesh),
      ROW(GetSurface, w.mesh, 1),
      ROW(FindSurface, w.mesh, w.brush),
      // Sprite.
      Row{"CreateSprite", [](World&) { FreeEntity(CreateSprite(nullptr)); }},
      Row{"LoadSprite",
          [](World&) {
            // The PNG from the 3DS test folder serves as the sprite's image. The null check guards
            // FreeEntity as in the mesh rows.
            TSprite* s = LoadSprite(Model("3ds/assimp/test.png"), 1, nullptr);
            EXPECT_NE(s, nullptr);
            if (s) FreeEntity(s);
          }},
      ROW(RotateSprite, w.sprite, 30),
      ROW(ScaleSprite, w.sprite, 1, 1),
      ROW(HandleSprite, w.sprite, 0, 0),
      ROW(SpriteViewMode, w.sprite, 1),
      // Surface.
      Row{"ClearSurface",
          [](World& w) {
            // A new surface is made on the cube instead of using w.surf, so w.surf keeps its three
            // vertices for the vertex rows below. One vertex is added and ClearSurface must bring
            // the count back to 0.
            TSurface* s = CreateSurface(w.mesh, nullptr);
            AddVertex(s, 0, 0, 0, 0, 0, 0);
            ClearSurface(s, 1, 1);
            EXPECT_EQ(CountVertices(s), 0);
          }},
      ROW(AddVertex, w.surf, 0, 0, 0, 0, 0, 0),
      ROW(AddTriangle, w.surf, 0, 1, 2),
      ROW(CountVertices, w.surf),
      ROW(CountTriangles, w.surf),
      ROW(PaintSurface, w.surf, w.brush),
      ROW(TriangleVertex, w.surf, 0, 0),
      ROW(VertexCoords, w.surf, 0, 0, 0, 0),
      ROW(VertexNormal, w.surf, 0, 0, 1, 0),
      ROW(VertexColor, w.surf, 0, 255, 255, 255, 1),
      ROW(VertexTexCoords, w.surf, 0, 0, 0, 0, 0),
      ROW(VertexX, w.surf, 0),
      ROW(VertexY, w.surf, 0),
      ROW(VertexZ, w.surf, 0),
      ROW(VertexNX, w.surf, 0),
      ROW(VertexNY, w.surf, 0),
      ROW(VertexNZ, w.surf, 0),
      ROW(VertexRed, w.surf, 0),
      ROW(VertexGreen, w.surf, 0),
      ROW(VertexBlue, w.surf, 0),
      ROW(VertexAlpha, w.surf, 0),
      ROW(VertexU, w.surf, 0, 0),
      ROW(VertexV, w.surf, 0, 0),
      ROW(VertexW, w.surf, 0, 0),
      // Texture.
      Row{"CreateTexture", [](World&) { FreeTexture(CreateTexture(8, 8, 1, 1)); }},
      Row{"LoadTexture",
          [](World&) {
            // The same PNG as the sprite row, loaded as a texture and freed only when the load
            // worked.
            TTexture* t = LoadTexture(Model("3ds/assimp/test.png"), 1);
            EXPECT_NE(t, nullptr);
            if (t) FreeTexture(t);
          }},
      Row{"LoadAnimTexture",
          [](World&) {
            TTexture* t = LoadAnimTexture(Model("3ds/assimp/test.png"), 1, 8, 8, 0, 2);
            EXPECT_NE(t, nullptr);
            if (t) FreeTexture(t);
          }},
      Row{"FreeTexture", [](World&) { EXPECT_EQ(FreeTexture(CreateTexture(4, 4, 1, 1)), 0); }},
      ROW(TextureBlend, w.tex, 2),
      ROW(TextureCoords, w.tex, 0),
      ROW(ScaleTexture, w.tex, 1, 1),
      ROW(PositionTexture, w.tex, 0, 0),
      ROW(RotateTexture, w.tex, 0),
      ROW(TextureWidth, w.tex),
      ROW(TextureHeight, w.tex),
      ROW(TextureName, w.tex),
      ROW(GetBrushTexture, w.brush, 0),
      ROW(ClearTextureFilters),
      ROW(TextureFilter, "never-matches", 1),
      ROW(SetCubeFace, w.tex, 0),
      ROW(SetCubeMode, w.tex, 1),
      ROW(BackBufferToTex, w.tex, 0, 0),
      // Brush.
      Row{"CreateBrush", [](World&) { FreeBrush(CreateBrush(255, 0, 0)); }},
      Row{"LoadBrush",
          [](World&) { FreeBrush(LoadBrush(Model("3ds/assimp/test.png"), 1, 1, 1)); }},
      Row{"FreeBrush", [](World&) { EXPECT_EQ(FreeBrush(CreateBrush(0, 0, 0)), 0); }},
      ROW(BrushColor, w.brush, 0, 255, 0),
      ROW(BrushAlpha, w.brush, 1),
      ROW(BrushShininess, w.brush, 0),
      ROW(BrushTexture, w.brush, w.tex, 0, 0),
      ROW(BrushBlend, w.brush, 1),
      ROW(BrushFX, w.brush, 0),
      Row{"GetEntityBrush", [](World& w) { FreeBrush(GetEntityBrush(w.mesh)); }},
      Row{"GetSurfaceBrush", [](World& w) { FreeBrush(GetSurfaceBrush(w.surf)); }},
      // Picking.
      ROW(CameraPick, w.cam, kSize / 2.0f, kSize / 2.0f),
      ROW(EntityPick, w.cam, 100),
      ROW(LinePick, 0, 0, 0, 0, 0, 10, 0),
      ROW(EntityVisible, w.cam, w.pivot),
      ROW(PickedX),
      ROW(PickedY),
      ROW(PickedZ),
      ROW(PickedNX),
      ROW(PickedNY),
      ROW(PickedNZ),
      ROW(PickedTime),
      ROW(PickedEntity),
      ROW(PickedSurface),
      ROW(PickedTriangle),
      // Vector and overlay.
      ROW(VectorYaw, 1, 0, 1),
      ROW(VectorPitch, 0, 1, 1),
      Row{"Text",
          [](World&) {
            // Text is drawn inside a BeginOverlay2D / EndOverlay2D pair. The two rows after it
            // check each call's 0 return on its own.
            BeginOverlay2D();
            Text(0, 0, "text");
            EndOverlay2D();
          }},
      Row{"BeginOverlay2D", [](World&) { EXPECT_EQ(BeginOverlay2D(), 0); }},
      Row{"EndOverlay2D", [](World&) { EXPECT_EQ(EndOverlay2D(), 0); }},
  };
  // The table holds 203 rows; the first test checks that count.
  return rows;
}

#undef ROW

// Each test gets a fresh World from SetUp and ends it in TearDown, so state changed by one test's
// rows does not reach another test.
class FunctionLayerTest : public ::testing::Test {
 protected:
  // The display must be open before any object is created, so the assertion comes first. It stops
  // SetUp and the test when the open fails.
  void SetUp() override {
    ASSERT_TRUE(OpenDisplay()) << "the engine display could not be opened";
    w.cam = CreateCamera(nullptr);
    w.light = CreateLight(1, nullptr);
    w.pivot = CreatePivot(nullptr);
    w.mesh = CreateCube(nullptr);
    // With global flag 0 the cube sits 5 units in front of the camera, the distance
    // EntityInViewTruncatesToAnInt and CameraProject work from.
    PositionEntity(w.mesh, 0, 0, 5, 0);
    w.sprite = CreateSprite(nullptr);
    w.surf = CreateSurface(w.mesh, nullptr);
    // Three vertices at x = 0, 1 and 2 make indices 0..2 valid for AddTriangle and the vertex
    // rows.
    for (int i = 0; i < 3; ++i) AddVertex(w.surf, static_cast<float>(i), 0, 0, 0, 0, 0);
    w.tex = CreateTexture(16, 16, 1, 1);
    w.brush = CreateBrush(255, 255, 255);
    RenderWorld();  // the camera's view exists for the projections and picks
  }
  // The brush is freed explicitly. The rest goes with ClearWorld called with all three flags set,
  // unlike the ClearWorld row's 0, 0, 0.
  void TearDown() override {
    FreeBrush(w.brush);
    ClearWorld(1, 1, 1);
  }
  World w;
};

// Names are checked unique first and the count second. Together they make the table hold 203
// distinct function names before any row runs.
TEST_F(FunctionLayerTest, EveryFunctionIsThereAndCallable) {
  const std::vector<Row>& rows = Rows();
  std::set<std::string> names;
  for (const Row& row : rows) {
    // insert(...).second is false when the name was already in the set, which marks a duplicate
    // row.
    EXPECT_TRUE(names.insert(row.name).second) << row.name << " is listed twice";
  }
  EXPECT_EQ(rows.size(), 203u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A failed expectation inside a row does not stop the loop, and the trace names the row in
    // every failure message.
    row.call(w);
  }
}

// With a 90 degree view, the half-width at distance 5 is 5 × tan 45° = 5. A cube centred at x = 5,
// z = 5 is therefore cut in half by the right edge, and a fractional in-view value would truncate
// to the int returned.
TEST_F(FunctionLayerTest, EntityInViewTruncatesToAnInt) {
  // Half inside the view (the cube's centre on the right edge of a 90 degree
  // view at distance 5), and behind the camera.
  PositionEntity(w.mesh, 5, 0, 5, 0);
  RenderWorld();
  // Only "above zero" is required for the half-visible cube.
  EXPECT_GT(EntityInView(w.mesh, w.cam), 0);
  PositionEntity(w.mesh, 0, 0, -5, 0);
  // At z = -5 the cube is behind the camera, and the call must report 0.
  EXPECT_EQ(EntityInView(w.mesh, w.cam), 0);
}

TEST_F(FunctionLayerTest, TexturesAndBrushesGoOnMeshesOnly) {
  {
    // The first capture is scoped to this block, so the second capture below starts with no lines.
    ErrorCapture errors;
    // A pivot has no surfaces. The call must return 0 and give exactly one error line naming
    // EntityTexture.
    EXPECT_EQ(EntityTexture(w.pivot, w.tex, 0, 0), 0);
    EXPECT_TRUE(errors.OneLineNaming("EntityTexture"));
  }
  ErrorCapture errors;
  EntityTexture(w.sprite, w.tex, 0, 0);
  // GetEntityBrush returns a brush the caller frees. This one reports the sprite's texture in slot
  // 0.
  TBrush* brush = GetEntityBrush(w.sprite);
  EXPECT_EQ(GetBrushTexture(brush, 0), w.tex);
  FreeBrush(brush);
  EXPECT_TRUE(errors.lines.empty());
}

TEST_F(FunctionLayerTest, ForwardingExceptions) {
  // With global flag 1, row 3 of the matrix holds the translation. Element (3, 1) is its y, so 2.
  PositionEntity(w.pivot, 1, 2, 3, 1);
  EXPECT_FLOAT_EQ(GetMatElement(w.pivot, 3, 1), 2.0f);

  // The point (0, 0, 5) lies on the camera's axis and projects to the viewport's centre: 64 / 2 =
  // 32. ProjectedX must also equal the class-wide TCamera::projected_x.
  CameraProject(w.cam, 0, 0, 5);
  EXPECT_EQ(ProjectedX(), TCamera::projected_x);
  EXPECT_FLOAT_EQ(ProjectedX(), kSize / 2.0f);

  // The pivot's origin, taken into world space (nullptr), is its position (1, 2, 3), so TFormedY
  // is 2.
  TFormPoint(0, 0, 0, w.pivot, nullptr);
  EXPECT_FLOAT_EQ(TFormedY(), 2.0f);

  // The camera's own FreeEntity runs: it leaves cam_list.
  TCamera* cam = CreateCamera(nullptr);
  // The list size is read before the free, so the check does not depend on how many cameras SetUp
  // or earlier code made.
  const size_t cameras = TCamera::cam_list.size();
  FreeEntity(cam);
  EXPECT_EQ(TCamera::cam_list.size(), cameras - 1);

  // Both mesh functions return nullptr through the flat layer.
  EXPECT_EQ(FlipMesh(w.mesh), nullptr);
  EXPECT_EQ(ScaleMesh(w.mesh, 1, 1, 1), nullptr);
}

// A null brush or texture gets one message naming the function, and nothing
// happens.
TEST_F(FunctionLayerTest, NullBrushOrTextureIsRefused) {
  // Each case pairs a function name with a call passing a null brush or texture. Where a return
  // value is checked, it is the function's "nothing" value.
  const std::vector<std::pair<const char*, std::function<void(World&)>>> cases = {
      {"PaintMesh", [](World& w) { EXPECT_EQ(PaintMesh(w.mesh, nullptr), nullptr); }},
      {"PaintSurface", [](World& w) { EXPECT_EQ(PaintSurface(w.surf, nullptr), 0); }},
      {"PaintEntity", [](World& w) { EXPECT_EQ(PaintEntity(w.mesh, nullptr), 0); }},
      {"BrushColor", [](World&) { EXPECT_EQ(BrushColor(nullptr, 1, 2, 3), 0); }},
      {"BrushAlpha", [](World&) { BrushAlpha(nullptr, 1); }},
      {"BrushShininess", [](World&) { BrushShininess(nullptr, 1); }},
      {"BrushTexture", [](World& w) { BrushTexture(nullptr, w.tex, 0, 0); }},
      {"BrushBlend", [](World&) { BrushBlend(nullptr, 1); }},
      {"BrushFX", [](World&) { BrushFX(nullptr, 1); }},
      {"GetBrushTexture", [](World&) { EXPECT_EQ(GetBrushTexture(nullptr, 0), nullptr); }},
      {"FreeTexture", [](World&) { FreeTexture(nullptr); }},
      {"TextureBlend", [](World&) { TextureBlend(nullptr, 1); }},
      {"TextureCoords", [](World&) { TextureCoords(nullptr, 1); }},
      {"ScaleTexture", [](World&) { ScaleTexture(nullptr, 1, 1); }},
      {"PositionTexture", [](World&) { PositionTexture(nullptr, 1, 1); }},
      {"RotateTexture", [](World&) { RotateTexture(nullptr, 1); }},
      {"TextureWidth", [](World&) { EXPECT_EQ(TextureWidth(nullptr), 0); }},
      {"TextureHeight", [](World&) { EXPECT_EQ(TextureHeight(nullptr), 0); }},
      {"TextureName", [](World&) { EXPECT_EQ(TextureName(nullptr), ""); }},
      {"SetCubeFace", [](World&) { SetCubeFace(nullptr, 1); }},
      {"SetCubeMode", [](World&) { SetCubeMode(nullptr, 1); }},
      {"BackBufferToTex", [](World&) { BackBufferToTex(nullptr, 0, 0); }},
      {"WriteTexture", [](World&) { EXPECT_EQ(WriteTexture(nullptr, {0xFF000000u}, 0), -1); }},
  };
  // A fresh capture per case means each call must produce exactly one line naming its own
  // function.
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    ErrorCapture errors;
    call(w);
    EXPECT_TRUE(errors.OneLineNaming(name));
  }
  // The mesh kept its brush.
  TBrush* brush = GetEntityBrush(w.mesh);
  EXPECT_FLOAT_EQ(brush->red, 1.0f);
  FreeBrush(brush);
}

}  // namespace
