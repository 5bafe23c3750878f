// Misuse of the flat functions never brings the program down: a null object,
// a freed one (with the live-handle set kept) or a mode, method or sequence
// number out of range gets exactly one message naming the function and what
// it saw, and the call does nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/collision/collision_lists.h"
#include "engine/corvane.h"
#include "engine/handles.h"
#include "support/error_capture.h"
#include "support/gl_fixture.h"

using namespace corvane;

namespace {

struct NullCase {
  const char* function;
  std::function<bool()> call;  // true when the result is the "nothing" value
};

TEST(Misuse, NullObjectsAreNamedAndIgnored) {
  ASSERT_TRUE(testsupport::OpenEngineDisplay(32, 32));
  TEntity* const e = nullptr;
  TMesh* const m = nullptr;
  TCamera* const c = nullptr;
  TLight* const l = nullptr;
  TSurface* const s = nullptr;
  TSprite* const sp = nullptr;
  TBrush* const b = nullptr;
  TEntity* cube = CreateCube(nullptr);
  const NullCase cases[] = {
      {"PositionEntity", [&] { return PositionEntity(e, 1, 2, 3, 0) == 0; }},
      {"FreeEntity", [&] { return FreeEntity(e) == 0; }},
      {"CopyEntity", [&] { return CopyEntity(e, nullptr) == nullptr; }},
      {"EntityX", [&] { return EntityX(e, 1) == 0.0f; }},
      {"EntityName", [&] { return EntityName(e).empty(); }},
      {"PointEntity", [&] { return PointEntity(cube, e, 0) == 0; }},  // the target missing
      {"EntityDistance", [&] { return EntityDistance(cube, e) == 0.0f; }},
      {"LightRange", [&] { return LightRange(l, 10) == 0; }},
      {"CameraZoom", [&] { return CameraZoom(c, 2) == 0; }},
      {"CameraPick", [&] { return CameraPick(c, 1, 1) == nullptr; }},
      {"EntityInView", [&] { return EntityInView(cube, c) == 0; }},
      {"CountSurfaces", [&] { return CountSurfaces(m) == 0; }},
      {"AddMesh", [&] { return AddMesh(static_cast<TMesh*>(cube), m) == nullptr; }},
      {"FindSurface", [&] { return FindSurface(static_cast<TMesh*>(cube), b) == nullptr; }},
      {"AddVertex", [&] { return AddVertex(s, 0, 0, 0, 0, 0, 0) == 0; }},
      {"VertexX", [&] { return VertexX(s, 0) == 0.0f; }},
      {"ScaleSprite", [&] { return ScaleSprite(sp, 1, 1) == 0; }},
      {"Animate", [&] { return Animate(e, 1, 1, 0, 0) == 0; }},
      {"EntityType", [&] { return EntityType(e, 1, 0) == 0; }},
      {"CollisionX", [&] { return CollisionX(e, 1) == 0.0f; }},
      {"EntityPickMode", [&] { return EntityPickMode(e, 1, 0) == 0; }},
      {"EntityVisible", [&] { return EntityVisible(e, cube) == 0; }},
      {"GetEntityBrush", [&] { return GetEntityBrush(e) == nullptr; }},
      {"FreeBrush", [&] { return FreeBrush(b) == 0; }},
  };
  for (const NullCase& c_ : cases) {
    SCOPED_TRACE(c_.function);
    ErrorCapture errors;
    EXPECT_TRUE(c_.call());
    EXPECT_TRUE(errors.OneLineNaming(std::string(c_.function) + ": the "))
        << errors.lines.size() << " lines" << (errors.lines.empty() ? "" : ": " + errors.lines[0]);
  }
  // Optional objects may be null without a word.
  ErrorCapture errors;
  TEntity* copy = CopyEntity(cube, nullptr);
  EXPECT_NE(copy, nullptr);
  TFormPoint(1, 2, 3, nullptr, nullptr);
  EXPECT_TRUE(errors.lines.empty()) << errors.lines[0];
}

// A freed entity, an entity freed with its parent, a freed brush, a freed
// texture, a surface of a freed mesh and an object of another kind at the
// address (what a stale handle meets when its memory is used again): each is
// refused by name, and live ones, copies included, still work.
TEST(Misuse, FreedObjectsAreCaughtWhileTheHandleSetIsKept) {
  handles::Enable();  // before the first object: this process keeps the set
  ASSERT_TRUE(testsupport::OpenEngineDisplay(32, 32));
  TMesh* parent = CreateCube(nullptr);
  TEntity* child = CreatePivot(parent);
  TSurface* surface = GetSurface(parent, 1);
  ASSERT_NE(surface, nullptr);
  TBrush* brush = CreateBrush(255, 0, 0);
  TTexture* texture = CreateTexture(4, 4, kTexColor, 1);
  TEntity* other = CreatePivot(nullptr);
  TMesh* kept = CreateCube(nullptr);
  TSurface* kept_surface = GetSurface(kept, 1);
  FreeEntity(parent);
  FreeBrush(brush);
  FreeTexture(texture);
  struct Case {
    const char* function;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"PositionEntity", [&] { PositionEntity(parent, 1, 2, 3, 0); }},
      {"EntityParent", [&] { EntityParent(other, child, 0); }},  // freed with its parent
      {"FreeEntity", [&] { FreeEntity(child); }},
      {"VertexX", [&] { VertexX(surface, 0); }},
      {"BrushColor", [&] { BrushColor(brush, 0, 0, 255); }},
      {"PaintEntity", [&] { PaintEntity(other, brush); }},
      {"TextureWidth", [&] { TextureWidth(texture); }},
      {"EntityX", [&] { EntityX(reinterpret_cast<TEntity*>(kept_surface), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    ErrorCapture errors;
    c.call();
    EXPECT_TRUE(errors.OneLineNaming(std::string(c.function) + ": the ")) << errors.lines.size();
    if (!errors.lines.empty()) {
      EXPECT_NE(errors.lines[0].find("not a live one"), std::string::npos);
    }
  }
  TEntity* copy = CopyEntity(kept, nullptr);
  TBrush* copied_brush = GetEntityBrush(kept);  // a copy of the mesh's own
  TTexture* live_texture = CreateTexture(4, 4, kTexColor, 1);
  ErrorCapture errors;
  PositionEntity(other, 4, 5, 6, 0);
  EXPECT_EQ(EntityX(other, 0), 4.0f);
  PositionEntity(copy, 7, 0, 0, 0);
  EXPECT_EQ(EntityX(copy, 0), 7.0f);
  EXPECT_EQ(VertexX(GetSurface(static_cast<TMesh*>(copy), 1), 0), VertexX(kept_surface, 0));
  BrushColor(copied_brush, 0, 255, 0);
  PaintEntity(copy, copied_brush);
  EXPECT_EQ(TextureWidth(live_texture), 4);
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.size() << " lines: " << errors.lines[0];
}

TEST(Misuse, ModesAndSequencesOutOfRangeAreNamedWithTheValues) {
  ASSERT_TRUE(testsupport::OpenEngineDisplay(32, 32));
  TEntity* cube = CreateCube(nullptr);
  const int seq = ExtractAnimSeq(cube, 0, 0, 0);  // sequences 0 and 1 now
  ASSERT_EQ(seq, 1);
  struct Case {
    const char* says;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"Collisions(1, 2, 9, 9): method must be 1..3", [] { Collisions(1, 2, 9, 9); }},
      {"Collisions(1, 2, 1, 0): response must be 1..3", [] { Collisions(1, 2, 1, 0); }},
      {"Collisions(1, 2, 4, 1): method must be 1..3", [] { Collisions(1, 2, 4, 1); }},
      {"Collisions(1, 2, 0, 3): method must be 1..3", [] { Collisions(1, 2, 0, 3); }},
      {"Collisions(1, 2, 3, 4): response must be 1..3", [] { Collisions(1, 2, 3, 4); }},
      {"Animate: the entity has no sequence 5 (it has 0..1)", [&] { Animate(cube, 1, 1, 5, 0); }},
      {"Animate: the entity has no sequence 2 (it has 0..1)", [&] { Animate(cube, 1, 1, 2, 0); }},
      {"Animate: mode -1", [&] { Animate(cube, -1, 1, 0, 0); }},
      {"Animate: mode 7", [&] { Animate(cube, 7, 1, 0, 0); }},
      {"Animate: mode 4", [&] { Animate(cube, 4, 1, 0, 0); }},
      {"SetAnimTime: the entity has no sequence -1", [&] { SetAnimTime(cube, 0, -1); }},
      {"ExtractAnimSeq: the entity has no sequence 3", [&] { ExtractAnimSeq(cube, 0, 1, 3); }},
      {"ExtractAnimSeq: the entity has no sequence 2", [&] { ExtractAnimSeq(cube, 0, 1, 2); }},
      {"EntityPickMode: mode 4", [&] { EntityPickMode(cube, 4, 0); }},
      {"EntityPickMode: mode -1", [&] { EntityPickMode(cube, -1, 0); }},
      {"VertexCoords: vertex 24 does not exist (there are 24)",
       [&] { VertexCoords(GetSurface(static_cast<TMesh*>(cube), 1), 24, 0, 0, 0); }},
      {"AddTriangle: vertex -1 does not exist",
       [&] { AddTriangle(GetSurface(static_cast<TMesh*>(cube), 1), 0, 1, -1); }},
      {"TriangleVertex: corner 3 does not exist",
       [&] { TriangleVertex(GetSurface(static_cast<TMesh*>(cube), 1), 0, 3); }},
      {"SetLogLevel: level 5", [] { EXPECT_EQ(SetLogLevel(5), -1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    ErrorCapture errors;
    c.call();
    EXPECT_TRUE(errors.OneLineNaming(c.says))
        << errors.lines.size() << " lines" << (errors.lines.empty() ? "" : ": " + errors.lines[0]);
  }
  EXPECT_EQ(AnimSeq(cube), 0);  // the refused calls left the entity as it was
  EXPECT_EQ(cube->pick_mode, 0);
  EXPECT_TRUE(ColPairList().empty()) << "a refused rule was kept";
  ErrorCapture errors;
  Animate(cube, 1, 1, 1, 0);  // an existing sequence is taken without a word
  EXPECT_EQ(AnimSeq(cube), 1);
  EXPECT_TRUE(errors.lines.empty());
}

}  // namespace
