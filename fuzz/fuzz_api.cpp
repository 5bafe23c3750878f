// libFuzzer entry for the flat function layer: the input is a program, a
// sequence of calls (create, parent, copy, free, paint, texture, animate,
// collide, pick, update, render) on handles picked from everything made so
// far, freed ones and null included. Misuse must end in a message and a safe
// outcome, never a crash, an out-of-range access or undefined behaviour.
// Needs a display (run under Xvfb); the engine must be built with the
// live-handle set (CORVANE_CHECK_HANDLES, on in fuzzing builds).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/corvane.h"
#include "platform/log.h"

using namespace corvane;

namespace {

// Reads the input byte by byte; past its end every read is 0.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return pos_ < size_; }
  int Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  int Small(int n) { return Byte() % n; }          // 0..n-1
  int Int() { return Byte() - 64; }                // -64..191: in and out of every range
  float Float() { return (Byte() - 128) / 8.0f; }  // -16..15.875, finite

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Every handle made by this input, kept after it is freed: the program picks
// from these (and null) for every object argument.
struct Pool {
  std::vector<TEntity*> entities;
  std::vector<TBrush*> brushes;
  std::vector<TTexture*> textures;
  std::vector<TSurface*> surfaces;
  std::vector<TBrush*> live_brushes;  // freed at the end: brushes are the program's

  template <typename T>
  static T* Pick(Reader& in, const std::vector<T*>& from) {
    const int i = in.Byte();
    if (from.empty() || i == 255) return nullptr;
    return from[static_cast<std::size_t>(i) % from.size()];
  }
  TEntity* Entity(Reader& in) { return Pick(in, entities); }
  // An entity of the class a function takes, or null: the flat functions'
  // parameter types are the caller's to respect (EntityClass checks the
  // handle before anything looks at the object).
  template <typename T>
  T* As(Reader& in, const char* class_name) {
    TEntity* e = Entity(in);
    return e && EntityClass(e) == class_name ? static_cast<T*>(e) : nullptr;
  }
  TEntity* Add(TEntity* e) {
    if (e) entities.push_back(e);
    return e;
  }
  void AddBrush(TBrush* b) {
    if (!b) return;
    brushes.push_back(b);
    live_brushes.push_back(b);
  }
};

void Step(Reader& in, Pool& pool) {
  switch (in.Small(34)) {
    case 0:
      pool.Add(CreateCube(pool.Entity(in)));
      break;
    case 1:
      pool.Add(CreatePivot(pool.Entity(in)));
      break;
    case 2:
      pool.Add(CreateSphere(in.Small(12), pool.Entity(in)));
      break;
    case 3:
      pool.Add(CreateCamera(pool.Entity(in)));
      break;
    case 4:
      pool.Add(CreateLight(in.Small(5), pool.Entity(in)));
      break;
    case 5: {
      TEntity* e = pool.Entity(in);
      pool.Add(CopyEntity(e, pool.Entity(in)));
      break;
    }
    case 6: {
      TEntity* e = pool.Entity(in);
      EntityParent(e, pool.Entity(in), in.Small(2));
      break;
    }
    case 7:
      FreeEntity(pool.Entity(in));
      break;
    case 8:
      pool.AddBrush(CreateBrush(in.Float() * 16, in.Float() * 16, in.Float() * 16));
      break;
    case 9: {
      TEntity* e = pool.Entity(in);
      PaintEntity(e, Pool::Pick(in, pool.brushes));
      break;
    }
    case 10: {
      TBrush* b = Pool::Pick(in, pool.brushes);
      FreeBrush(b);
      std::erase(pool.live_brushes, b);
      break;
    }
    case 11: {
      TTexture* t = CreateTexture(1 + in.Small(16), 1 + in.Small(16), in.Byte(), in.Small(3));
      if (t) pool.textures.push_back(t);
      break;
    }
    case 12: {
      TEntity* e = pool.Entity(in);
      TTexture* t = Pool::Pick(in, pool.textures);
      EntityTexture(e, t, in.Int(), in.Small(10) - 1);
      break;
    }
    case 13:
      FreeTexture(Pool::Pick(in, pool.textures));
      break;
    case 14: {
      TEntity* e = pool.Entity(in);
      const int mode = in.Small(6) - 1;
      Animate(e, mode, in.Float(), in.Small(4) - 1, in.Small(4));
      break;
    }
    case 15: {
      TEntity* e = pool.Entity(in);
      EntityType(e, in.Int(), in.Small(2));
      break;
    }
    case 16: {
      const int a = in.Small(4), b = in.Small(4);
      Collisions(a, b, in.Small(5), in.Small(5));
      break;
    }
    case 17: {
      TEntity* e = pool.Entity(in);
      EntityRadius(e, in.Float(), in.Float());
      break;
    }
    case 18: {
      TEntity* e = pool.Entity(in);
      EntityPickMode(e, in.Small(6) - 1, in.Small(2));
      break;
    }
    case 19:
      LinePick(in.Float(), in.Float(), in.Float(), in.Float(), in.Float(), in.Float(), in.Float());
      PickedEntity();
      break;
    case 20: {
      CameraPick(pool.As<TCamera>(in, "Camera"), in.Float() * 4, in.Float() * 4);
      break;
    }
    case 21:
      UpdateWorld(in.Float());
      break;
    case 22:
      RenderWorld();
      break;
    case 23: {
      TEntity* e = pool.Entity(in);
      const float x = in.Float(), y = in.Float(), z = in.Float();
      switch (in.Small(4)) {
        case 0:
          PositionEntity(e, x, y, z, in.Small(2));
          break;
        case 1:
          TurnEntity(e, x * 10, y * 10, z * 10, in.Small(2));
          break;
        case 2:
          ScaleEntity(e, x, y, z, in.Small(2));
          break;
        default:
          MoveEntity(e, x, y, z);
          break;
      }
      break;
    }
    case 24: {
      TSurface* s = GetSurface(pool.As<TMesh>(in, "Mesh"), in.Small(4));
      if (s) pool.surfaces.push_back(s);
      break;
    }
    case 25: {
      TSurface* s = Pool::Pick(in, pool.surfaces);
      AddVertex(s, in.Float(), in.Float(), in.Float(), in.Float(), in.Float(), 0);
      AddTriangle(s, in.Int(), in.Int(), in.Int());
      VertexCoords(s, in.Int(), in.Float(), in.Float(), in.Float());
      break;
    }
    case 26: {
      TEntity* e = pool.Entity(in);
      ExtractAnimSeq(e, in.Int(), in.Int(), in.Small(4) - 1);
      break;
    }
    case 27: {
      TEntity* e = pool.Entity(in);
      SetAnimTime(e, in.Float(), in.Small(4) - 1);
      break;
    }
    case 28: {
      TEntity* e = pool.Entity(in);
      EntityBox(e, in.Float(), in.Float(), in.Float(), in.Float(), in.Float(), in.Float());
      break;
    }
    case 29: {
      TEntity* e = pool.Entity(in);
      const int n = in.Small(4);
      CountCollisions(e);
      CollisionEntity(e, n);
      CollisionX(e, n);
      TSurface* s = CollisionSurface(e, n);
      if (s) pool.surfaces.push_back(s);
      EntityCollided(e, in.Int());
      break;
    }
    case 30: {
      TEntity* e = pool.Entity(in);
      pool.Add(GetChild(e, in.Small(4)));
      GetParent(e);
      CountChildren(e);
      break;
    }
    case 31: {
      TMesh* m = pool.As<TMesh>(in, "Mesh");
      TSurface* s = CreateSurface(m, Pool::Pick(in, pool.brushes));
      if (s) pool.surfaces.push_back(s);
      break;
    }
    case 32: {
      TEntity* e = pool.Entity(in);
      switch (in.Small(5)) {
        case 0:
          HideEntity(e);
          break;
        case 1:
          ShowEntity(e);
          break;
        case 2:
          EntityAlpha(e, in.Float());
          break;
        case 3:
          EntityBlend(e, in.Int());
          break;
        default:
          EntityFX(e, in.Int());
          break;
      }
      break;
    }
    default: {
      TEntity* e = pool.Entity(in);
      PointEntity(e, pool.Entity(in), in.Float());
      EntityDistance(e, pool.Entity(in));
      EntityVisible(e, pool.Entity(in));
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetErrorHook([](const std::string&) {});  // misuse messages are expected
  Graphics3D(64, 48, 0, kGfxWindow, 0);
  if (!GraphicsOpen()) {
    std::fprintf(stderr, "fuzz_api: no display (run it under xvfb-run -a)\n");
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  Pool pool;
  for (int steps = 0; in.More() && steps < 200; ++steps) Step(in, pool);
  for (TBrush* b : pool.live_brushes) FreeBrush(b);
  ClearCollisions();
  ClearWorld(1, 1, 1);
  return 0;
}
