// corvane-view: looks at one model file (3DS or B3D). Frames the model with a
// camera orbiting its centre and a light, plays its animation, and writes the
// file name, surfaces, triangles, bones, frame and frame rate over the view.
// Built on the engine's public header alone.
//
//   corvane-view [-h] [--capture DIR --frames N] [--window] FILE
//
// Keys: Space pauses and resumes; Left / Right step one frame back or on
// (pausing); Tab switches to the next animation sequence; Up / Down speed the
// orbit up or down; I shows the engine's scene inspector instead of the facts
// (keypad + and - walk the model's entities, * and / their surfaces, 0 the
// markers, 1 to 5 the pages) and back; Escape quits. A file that cannot be read as a model gets
// one line saying so and exit status 1.
//
// The frame loop is Update, Render, Overlay: further overlays (an inspector)
// add a call in Overlay.
#include <corvane/corvane.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace corvane;

namespace {

constexpr float kUpdateMs = 1000.0f / 30.0f;  // one animation frame per 1/30 s

struct ModelFacts {
  int surfaces = 0, triangles = 0, bones = 0;
  float min[3] = {1e30f, 1e30f, 1e30f}, max[3] = {-1e30f, -1e30f, -1e30f};
  std::vector<TEntity*> animated;  // meshes with a skeleton
};

// Counts and world-space bounds over the whole hierarchy.
void Gather(TEntity* e, ModelFacts& f) {
  if (EntityClass(e) == "Bone") ++f.bones;
  if (auto* mesh = dynamic_cast<TMesh*>(e)) {
    if (mesh->anim) f.animated.push_back(mesh);
    for (int s = 1; s <= CountSurfaces(mesh); ++s) {
      TSurface* surf = GetSurface(mesh, s);
      ++f.surfaces;
      f.triangles += CountTriangles(surf);
      for (int v = 0; v < CountVertices(surf); ++v) {
        TFormPoint(VertexX(surf, v), VertexY(surf, v), VertexZ(surf, v), mesh, nullptr);
        const float p[3] = {TFormedX(), TFormedY(), TFormedZ()};
        for (int k = 0; k < 3; ++k) {
          f.min[k] = std::fmin(f.min[k], p[k]);
          f.max[k] = std::fmax(f.max[k], p[k]);
        }
      }
    }
  }
  for (int i = 1; i <= CountChildren(e); ++i) Gather(GetChild(e, i), f);
}

class Viewer {
 public:
  Viewer(std::string file, TMesh* model) : file_(std::move(file)), model_(model) {
    Gather(model_, facts_);
    Frame();
    if (!facts_.animated.empty()) Play(0);
  }

  void Run() {
    int last_ms = Millisecs(), second_ms = last_ms, frames = 0;
    while (AppRunning()) {
      const int now = Millisecs();
      const float steps = static_cast<float>(now - last_ms) / kUpdateMs;
      last_ms = now;
      ++frames;
      if (now - second_ms >= 1000) {
        fps_ = frames * 1000 / (now - second_ms);
        frames = 0;
        second_ms = now;
      }
      Keys();
      Update(steps);
      RenderWorld();
      BeginOverlay2D();
      Overlay();
      EndOverlay2D();
      Flip(-1);
    }
  }

 private:
  // Camera on an orbit around the model's centre, far enough to see all of it.
  void Frame() {
    float centre[3], size = 0;
    for (int k = 0; k < 3; ++k) {
      if (facts_.min[k] > facts_.max[k]) facts_.min[k] = facts_.max[k] = 0;  // nothing to see
      centre[k] = (facts_.min[k] + facts_.max[k]) / 2;
      size = std::fmax(size, facts_.max[k] - facts_.min[k]);
    }
    const float radius = std::fmax(size * 0.5f * std::sqrt(3.0f), 0.01f);
    orbit_ = CreatePivot(nullptr);
    PositionEntity(orbit_, centre[0], centre[1], centre[2], 0);
    camera_ = CreateCamera(orbit_);
    CameraClsColor(camera_, 46, 52, 64);
    CameraRange(camera_, radius / 100, radius * 100);
    CameraZoom(camera_, 1.4f);  // about 71 degrees across
    PositionEntity(camera_, 0, radius * 0.5f, -radius * 2.2f, 0);
    PointEntity(camera_, orbit_, 0);
    TLight* light = CreateLight(1, orbit_);
    RotateEntity(light, 35, 40, 0, 0);
    AmbientLight(90, 90, 100);
  }

  void Play(int seq) {
    seq_ = seq;
    for (TEntity* e : facts_.animated) Animate(e, 1, 1.0f, seq_, 0);
    paused_ = false;
  }

  // Poses every skinned mesh at `time` frames into the current sequence.
  void Pose(float time) {
    for (TEntity* e : facts_.animated) SetAnimTime(e, time, seq_);
  }

  void Keys() {
    if (KeyHit(kKeyUp)) orbit_speed_ += 0.25f;
    if (KeyHit(kKeyDown)) orbit_speed_ -= 0.25f;
    if (KeyHit('I') % 2 == 1) inspect_ = !inspect_;
    if (facts_.animated.empty()) return;
    TEntity* lead = facts_.animated.front();
    const float now = AnimTime(lead);
    if (KeyHit(kKeySpace)) {
      if (paused_) {
        Play(seq_);
        for (TEntity* e : facts_.animated) e->anim_time += paused_at_;
      } else {
        paused_ = true;
        paused_at_ = now;
        Pose(paused_at_);
      }
    }
    const int step = KeyHit(kKeyRight) - KeyHit(kKeyLeft);
    if (step != 0) {
      if (!paused_) paused_at_ = now;
      paused_ = true;
      paused_at_ += static_cast<float>(step);
      Pose(paused_at_);
      paused_at_ = AnimTime(lead);
    }
    if (KeyHit(kKeyTab)) Play((seq_ + 1) % (lead->no_seqs + 1));
  }

  void Update(float steps) {
    TurnEntity(orbit_, 0, orbit_speed_ * steps, 0, 0);
    UpdateWorld(paused_ ? 0.0f : steps);
  }

  void Overlay() {
    if (inspect_) {
      DebugEntity(model_, camera_);
      Text(8, 600 - 24, "I facts  keypad +/- entity  * / surface  0 markers  1..5 page");
      return;
    }
    char line[256];
    int y = 8;
    auto say = [&](const std::string& text) {
      Text(8, y, text);
      y += 18;
    };
    say(file_);
    std::snprintf(line, sizeof line, "%d surfaces, %d triangles, %d bones", facts_.surfaces,
                  facts_.triangles, facts_.bones);
    say(line);
    if (!facts_.animated.empty()) {
      TEntity* lead = facts_.animated.front();
      const float time = paused_ ? paused_at_ : AnimTime(lead);
      std::snprintf(line, sizeof line, "frame %.1f of %d, sequence %d of %d%s", time,
                    AnimLength(lead), seq_, lead->no_seqs + 1, paused_ ? " (paused)" : "");
      say(line);
    } else {
      say("no animation");
    }
    std::snprintf(line, sizeof line, "%d fps", fps_);
    say(line);
    Text(8, 600 - 24,
         "Space pause  Left/Right step  Tab sequence  Up/Down orbit  I inspect  Esc quit");
  }

  std::string file_;
  TMesh* model_;
  ModelFacts facts_;
  TPivot* orbit_ = nullptr;
  TCamera* camera_ = nullptr;
  float orbit_speed_ = 0.5f;  // degrees per animation frame
  int seq_ = 0;
  bool paused_ = false;
  float paused_at_ = 0;  // frames into the sequence while paused
  int fps_ = 0;
  bool inspect_ = false;  // the engine's inspector instead of the facts
};

}  // namespace

namespace {

void Usage(std::FILE* out) {
  std::fputs(
      "usage: corvane-view [options] FILE\n"
      "  FILE               a .3ds or .b3d model\n"
      "options:\n"
      "  -h, --help         this text\n"
      "  --window           a window even for a full-screen mode\n"
      "  --capture DIR      write every frame as DIR/000001.png... on a virtual clock\n"
      "  --frames N         end after N frames\n"
      "keys: Space pause, Left/Right step, Tab next sequence, Up/Down orbit speed,\n"
      "  I scene inspector, Escape quit\n",
      out);
}

}  // namespace

int main(int argc, char** argv) {
  argc = AppArgs(argc, argv);
  if (argc < 0) return 1;  // AppArgs has said what was wrong
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      Usage(stdout);
      return 0;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "corvane-view: unknown option %s\n", arg.c_str());
      Usage(stderr);
      return 2;
    }
  }
  if (argc != 2) {
    Usage(stderr);
    return 2;
  }
  const std::string file = argv[1];
  // The engine makes a cube of a missing file; a viewer says so instead.
  if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
    std::fclose(f);
  } else {
    std::fprintf(stderr, "corvane-view: cannot read %s\n", file.c_str());
    return 1;
  }
  AppTitle("corvane-view " + file);
  Graphics3D(800, 600, 0, 2, 30);
  if (!GraphicsOpen()) return 1;
  TMesh* model = LoadAnimMesh(file, nullptr);
  if (!model) {
    std::fprintf(stderr, "corvane-view: cannot read %s as a model\n", file.c_str());
    EndGraphics();
    return 1;
  }
  Viewer(file, model).Run();
  ClearWorld(1, 1, 1);
  EndGraphics();
  return 0;
}
