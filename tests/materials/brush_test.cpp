// Brushes: stored values, texture layers and the merge comparison.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/corvane.h"
#include "engine/geometry/brush.h"
#include "engine/geometry/surface.h"
#include "engine/geometry/texture.h"
#include "engine/pivot.h"
#include "platform/log.h"

namespace corvane {
namespace {

using BrushPtr = std::unique_ptr<TBrush, int (*)(TBrush*)>;
// Hands the raw brush to a unique_ptr whose deleter is FreeBrush, so the brush is released even
// when an ASSERT returns early. The deleter's int result is discarded.
BrushPtr Own(TBrush* b) {
  return BrushPtr(b, &FreeBrush);
}

// A texture made by hand (no GL, not cached) with `frames` frames.
Ref<TTexture> FakeTexture(int frames) {
  // Built by hand rather than through a loader, so no GL context or cache entry is involved. gltex
  // gets one zero entry per frame, which matches no_frames.
  Ref<TTexture> t(new TTexture);
  t->no_frames = frames;
  t->gltex.assign(static_cast<std::size_t>(frames), 0);
  return t;
}

// 255 maps to 1.0 and 128 to 128/255 ≈ 0.50196, so the channels are divided by 255, not 256. Alpha
// starts at 1, and no texture slots are counted yet.
TEST(Brush, CreateBrushStoresColourIn0To1) {
  BrushPtr b = Own(CreateBrush(255, 128, 0));
  EXPECT_FLOAT_EQ(b->red, 1.0f);
  EXPECT_NEAR(b->green, 0.50196f, 1e-5);
  EXPECT_FLOAT_EQ(b->blue, 0.0f);
  EXPECT_EQ(b->alpha, 1.0f);
  EXPECT_EQ(b->no_texs, 0);
}

// 51, 102 and 255 divided by 255 give 0.2, 0.4 and 1.0. Alpha, shininess, blend and fx are
// compared exactly because they are kept as passed.
TEST(Brush, SettersStoreValues) {
  BrushPtr b = Own(CreateBrush(255, 255, 255));
  BrushColor(b.get(), 51, 102, 255);
  BrushAlpha(b.get(), 0.25f);
  BrushShininess(b.get(), 0.75f);
  BrushBlend(b.get(), 3);
  BrushFX(b.get(), 25);
  EXPECT_FLOAT_EQ(b->red, 0.2f);
  EXPECT_FLOAT_EQ(b->green, 0.4f);
  EXPECT_FLOAT_EQ(b->blue, 1.0f);
  EXPECT_EQ(b->alpha, 0.25f);
  EXPECT_EQ(b->shine, 0.75f);
  EXPECT_EQ(b->blend, 3);
  EXPECT_EQ(b->fx, 25);
}

// The frame is clamped to 0..frames-1: 5 on one frame gives 0, 9 on four frames gives 3, and -3
// gives 0. no_texs becomes index + 1, so slot 7 counts 8. Indexes outside 0..7 leave both fields
// unchanged.
TEST(Brush, BrushTextureClampsFrameAndCountsSlots) {
  struct Case {
    const char* name;
    int frames;  // 0: no texture
    int frame, index;
    int want_frame, want_no_texs;
  };
  const Case cases[] = {
      {"frame past a one-frame texture", 1, 5, 2, 0, 3},
      {"negative frame", 4, -3, 0, 0, 1},
      {"frame within range", 4, 2, 1, 2, 2},
      {"frame past a four-frame texture", 4, 9, 7, 3, 8},
      {"null texture keeps the frame", 0, 6, 0, 6, 1},
      {"slot 8 does not exist", 1, 0, 8, 0, 0},
      {"negative slot does not exist", 1, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBrush b;
    // A frame count of 0 passes a null texture, which leaves the requested frame unclamped (6
    // stays 6).
    Ref<TTexture> t = c.frames ? FakeTexture(c.frames) : nullptr;
    b.BrushTexture(t, c.frame, c.index);
    EXPECT_EQ(b.tex_frame, c.want_frame);
    EXPECT_EQ(b.no_texs, c.want_no_texs);
    // GetBrushTexture is only asked about slots 0..7, the ones that exist.
    if (c.index >= 0 && c.index < 8) {
      EXPECT_EQ(GetBrushTexture(&b, c.index), t.get());
    }
  }
}

// no_texs follows the highest slot set plus one: slot 4 makes it 5, and a later slot 1 does not
// lower it.
TEST(Brush, NoTexsNeverShrinks) {
  TBrush b;
  Ref<TTexture> t = FakeTexture(1);
  b.BrushTexture(t, 0, 4);
  b.BrushTexture(t, 0, 1);
  EXPECT_EQ(b.no_texs, 5);
}

// The copy shares the texture object, so the count rises by one and falls back once the copy is
// released through FreeBrush.
TEST(Brush, CopySharesTexturesAndKeepsEveryField) {
  TBrush b;
  Ref<TTexture> t = FakeTexture(3);
  b.name = "wood";
  b.BrushTexture(t, 2, 1);
  // Read after BrushTexture, so the original brush's own reference is already in the count.
  const int refs = t->RefCount();
  BrushPtr c = Own(b.Copy());
  EXPECT_EQ(c->name, "wood");
  EXPECT_EQ(c->tex_frame, 2);
  EXPECT_EQ(c->tex[1].get(), t.get());
  EXPECT_EQ(t->RefCount(), refs + 1);
  c.reset();
  EXPECT_EQ(t->RefCount(), refs);
}

// Each case runs in both argument orders, so the comparison must be symmetric. Name and tex_frame
// never split brushes; colour, alpha, shine, blend, fx, a slot's texture and the layer count do.
TEST(Brush, CompareBrushes) {
  Ref<TTexture> t1 = FakeTexture(1);
  Ref<TTexture> t2 = FakeTexture(1);
  struct Case {
    const char* name;
    std::function<void(TBrush&)> change;  // applied to the second brush
    int want;
  };
  const Case cases[] = {
      {"plain copy", [](TBrush&) {}, 1},
      {"name differs", [](TBrush& b) { b.name = "other"; }, 1},
      {"tex_frame differs", [](TBrush& b) { b.tex_frame = 5; }, 1},
      {"shine differs", [](TBrush& b) { b.BrushShininess(0.1f); }, 0},
      {"colour differs", [](TBrush& b) { b.BrushColor(255, 255, 254); }, 0},
      {"alpha differs", [](TBrush& b) { b.BrushAlpha(0.5f); }, 0},
      {"blend differs", [](TBrush& b) { b.BrushBlend(3); }, 0},
      {"fx differs", [](TBrush& b) { b.BrushFX(1); }, 0},
      {"other texture in a slot", [&](TBrush& b) { b.tex[0] = t2; }, 0},
      {"slot emptied, count kept", [](TBrush& b) { b.tex[0] = nullptr; }, 0},
      {"extra layer", [&](TBrush& b) { b.BrushTexture(t1, 0, 3); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBrush a;
    a.BrushTexture(t1, 0, 0);
    // tex_frame is pinned to 0 in both brushes, so only the change under test separates them.
    a.tex_frame = 0;
    a.name = "a";
    TBrush b = a;
    b.tex_frame = 0;
    c.change(b);
    EXPECT_EQ(TBrush::CompareBrushes(&a, &b), c.want);
    EXPECT_EQ(TBrush::CompareBrushes(&b, &a), c.want);
  }
  // Two nulls compare equal; a null against a real brush compares unequal in either order.
  TBrush a;
  EXPECT_EQ(TBrush::CompareBrushes(nullptr, nullptr), 1);
  EXPECT_EQ(TBrush::CompareBrushes(&a, nullptr), 0);
  EXPECT_EQ(TBrush::CompareBrushes(nullptr, &a), 0);
}

TEST(Brush, CompareBrushesSeesTextureBlendAndCoordsThroughTheSharedObject) {
  // The same texture in both brushes: its settings are shared, so changing
  // them never splits the brushes.
  Ref<TTexture> t = FakeTexture(1);
  TBrush a;
  a.BrushTexture(t, 0, 0);
  TBrush b = a;
  TextureBlend(t, 3);
  TextureCoords(t, 1);
  EXPECT_EQ(TBrush::CompareBrushes(&a, &b), 1);
}

// A file that cannot be found still leaves slot 0 counted but empty. The single log line names
// only the last part of the path.
TEST(Brush, LoadBrushOfMissingFileKeepsAnEmptyCountedSlot) {
  std::vector<std::string> log;
  // The hook is cleared right after the load, so later log lines are not pushed into this local
  // vector once it is gone.
  platform::SetDiagnosticLogHook([&](const std::string& l) { log.push_back(l); });
  BrushPtr b = Own(LoadBrush("no/such/brush_texture.png", 1, 2, 2));
  platform::SetDiagnosticLogHook({});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->tex[0].get(), nullptr);
  EXPECT_EQ(b->no_texs, 1);
  EXPECT_EQ(log, std::vector<std::string>{"ERROR: Cannot find texture: brush_texture.png"});
}

TEST(Brush, EntityAndSurfaceBrushesAreCopies) {
  TSurface surf;
  surf.brush.BrushAlpha(0.5f);
  surf.brush.name = "surf";
  BrushPtr sb = Own(GetSurfaceBrush(&surf));
  EXPECT_EQ(sb->alpha, 0.5f);
  EXPECT_EQ(sb->name, "surf");
  sb->BrushAlpha(1);
  EXPECT_EQ(surf.brush.alpha, 0.5f);  // the surface keeps its own

  // The pivot is created with no parent and freed by hand, since BrushPtr owns only the brush
  // copy.
  TPivot* piv = TPivot::CreatePivot(nullptr);
  piv->brush.BrushFX(8);
  BrushPtr eb = Own(GetEntityBrush(piv));
  EXPECT_EQ(eb->fx, 8);
  piv->FreeEntity();
}

}  // namespace
}  // namespace corvane
