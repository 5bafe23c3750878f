// "Bixo", the show's character: a round, friendly creature about 0.9 units
// tall in the file (1.8 in the show, which loads it at scale 2), feet at y 0,
// facing +z. Every pose key is built by the same code from pose numbers, so
// all keys share one vertex list order. Eyes' pupils and the mouth are chains
// of tiny beads: the show's black outline shell turns each bead into a black
// dot, which draws the face in ink.
#include <cmath>

#include "models.h"
#include "shapes.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Pose {
  float lean = 0;              // sideways shear per unit of height (+x)
  float stretch = 1;           // body height factor
  Vec3 arm_l{0.8f, -1, 0.1f};  // direction of the left (+x) arm from its shoulder
  Vec3 arm_r{-0.8f, -1, 0.1f};
  float arm_len = 0.34f;
  float mouth_w = 0.10f;      // half width of the mouth
  float mouth_curve = 0.03f;  // smile depth (down at the middle when positive)
  float mouth_open = 0;       // half height of an open mouth
  float eye_scale = 1;
  float antenna_tilt = 0.25f;  // outward tilt of the antennae
  float antenna_sway = 0;      // extra sideways bend (+x)
};

Pose KeyPose(int key) {
  Pose p;
  switch (key) {
    case 1:  // shout: stretched up, arms raised, mouth wide open
      p.stretch = 1.1f;
      p.arm_l = {0.7f, 1, 0.15f};
      p.arm_r = {-0.7f, 1, 0.15f};
      p.mouth_w = 0.075f;
      p.mouth_curve = 0;
      p.mouth_open = 0.07f;
      p.eye_scale = 1.15f;
      p.antenna_tilt = 0.5f;
      break;
    case 2:  // sway to +x
    case 3:  // sway to -x
    {
      float s = key == 2 ? 1.0f : -1.0f;
      p.lean = 0.28f * s;
      p.arm_l = key == 2 ? Vec3{1, 0.7f, 0.1f} : Vec3{0.4f, -1, 0.25f};
      p.arm_r = key == 2 ? Vec3{-0.4f, -1, 0.25f} : Vec3{-1, 0.7f, 0.1f};
      p.antenna_sway = -0.35f * s;
      p.mouth_curve = 0.04f;
      break;
    }
    case 4:  // clap, hands apart in front
      p.arm_l = {0.9f, -0.55f, 1};
      p.arm_r = {-0.9f, -0.55f, 1};
      p.mouth_w = 0.12f;
      p.mouth_curve = 0.045f;
      break;
    case 5:  // clap, hands together
      p.arm_l = {-0.32f, -0.45f, 1};
      p.arm_r = {0.32f, -0.45f, 1};
      p.mouth_w = 0.12f;
      p.mouth_curve = 0.045f;
      p.eye_scale = 0.9f;
      break;
    default:
      break;
  }
  return p;
}

std::pair<float, float> FrontUv(Vec3 p) {
  return {0.5f + p.x * 1.5f, p.y * 1.5f};
}

// A bead: a tiny low-poly ball whose outline makes a dot of ink.
MeshObject Bead(Vec3 c) {
  return Ellipsoid(c, {0.004f, 0.004f, 0.004f}, Frame{}, 2, 4, FrontUv);
}

// Point on the front of the body ellipsoid at (x, y), pushed out a little.
Vec3 OnBody(float x, float y, Vec3 centre, Vec3 radii, float lift) {
  float dx = x / radii.x, dy = (y - centre.y) / radii.y;
  float q = 1 - dx * dx - dy * dy;
  float z = centre.z + radii.z * std::sqrt(q > 0 ? q : 0);
  return {x, y, z + lift};
}

}  // namespace

// Segment counts keep a character under 1,900 triangles: with its outline
// shell it is drawn by up to nine renders a frame (mirror, TV, cube faces,
// glow and the main view), and on software GL triangles are what those cost.
Model BixoModel(int key) {
  const Pose p = KeyPose(key);
  MeshObject m;
  const Vec3 body_c{0, 0.40f * p.stretch, 0};
  const Vec3 body_r{0.30f / std::sqrt(p.stretch), 0.33f * p.stretch, 0.27f};
  m.Append(Ellipsoid(body_c, body_r, Frame{}, 14, 22, FrontUv));
  const float top = body_c.y + body_r.y;

  // Feet: flat ovals poking forward.
  for (float s : {1.0f, -1.0f})
    m.Append(Ellipsoid({0.13f * s, 0.05f, 0.05f}, {0.10f, 0.055f, 0.14f}, Frame{}, 6, 10, FrontUv));

  // Arms: tapered ovals hanging from the shoulders, with round hands.
  for (int side = 0; side < 2; ++side) {
    float s = side == 0 ? 1.0f : -1.0f;
    Vec3 dir = Normalize(side == 0 ? p.arm_l : p.arm_r);
    Vec3 shoulder{0.24f * s / std::sqrt(p.stretch), body_c.y + 0.05f * p.stretch, 0.02f};
    Vec3 mid = shoulder + dir * (p.arm_len * 0.5f);
    m.Append(Ellipsoid(mid, {0.055f, p.arm_len * 0.5f, 0.055f}, FrameTurned({0, -1, 0}, dir), 6, 8,
                       FrontUv));
    m.Append(
        Ellipsoid(shoulder + dir * p.arm_len, {0.075f, 0.075f, 0.075f}, Frame{}, 6, 10, FrontUv));
  }

  // Antennae: thin stalks with ball tips.
  for (float s : {1.0f, -1.0f}) {
    Vec3 root{0.09f * s, top - 0.04f, -0.02f};
    Vec3 dir = Normalize({p.antenna_tilt * s + p.antenna_sway, 1, -0.1f});
    const float len = 0.22f;
    m.Append(Ellipsoid(root + dir * (len * 0.5f), {0.022f, len * 0.5f, 0.022f},
                       FrameTurned({0, 1, 0}, dir), 4, 6, FrontUv));
    float tip_r = 0.055f;
    m.Append(Ellipsoid(root + dir * (len + tip_r * 0.6f), {tip_r, tip_r, tip_r}, Frame{}, 6, 8,
                       FrontUv));
  }

  // Eyes: big bulges with a diamond of beads for each pupil.
  const float eye_y = body_c.y + 0.12f * p.stretch;
  for (float s : {1.0f, -1.0f}) {
    float er = 0.085f * p.eye_scale;
    Vec3 base = OnBody(0.105f * s, eye_y, body_c, body_r, 0);
    Vec3 ec = base + Vec3{0, 0, -0.01f};
    m.Append(Ellipsoid(ec, {er, er * 1.2f, er * 0.75f}, Frame{}, 8, 12, FrontUv));
    Vec3 pupil = ec + Vec3{-0.012f * s, -0.01f, er * 0.75f + 0.004f};
    const float d = 0.008f;
    for (Vec3 off : {Vec3{0, 0, 0}, Vec3{d, 0, -0.001f}, Vec3{-d, 0, -0.001f}, Vec3{0, d, -0.001f},
                     Vec3{0, -d, -0.001f}})
      m.Append(Bead(pupil + off));
  }

  // Mouth: twelve beads along a smile, or round an open mouth.
  const int beads = 12;
  const float mouth_y = body_c.y - 0.04f * p.stretch;
  for (int i = 0; i < beads; ++i) {
    float x, y;
    if (p.mouth_open > 0) {
      float a = 2 * kPi * i / beads;
      x = p.mouth_w * std::sin(a);
      y = mouth_y - 0.02f + p.mouth_open * std::cos(a);
    } else {
      float t = static_cast<float>(i) / (beads - 1) * 2 - 1;
      x = p.mouth_w * t;
      y = mouth_y - p.mouth_curve * (1 - t * t);
    }
    m.Append(Bead(OnBody(x, y, body_c, body_r, 0.003f)));
  }

  // Sway: shear sideways with height, the feet staying put.
  if (p.lean != 0)
    for (Vertex& v : m.verts) {
      float h = v.p.y - 0.08f;
      if (h > 0) v.p.x += p.lean * h * h / 0.9f;
    }

  Model model;
  model.materials.push_back({"bixo", 255, 160, 70, "../ruido.png"});
  m.name = "bixo";
  m.material = "bixo";
  model.objects.push_back(std::move(m));
  return model;
}

}  // namespace assetgen
