// Scenery models. Sizes are in world units as the show places them: the
// stage top sits at y 0.72, the podium top at 0.77 (characters stand at 0.75),
// the crown rings the podium, the TV screens ring the centre at radius 2.4.
#include "models.h"

#include <cmath>

#include "shapes.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

Model Single(const std::string& object, Material mat, MeshObject mesh) {
  mesh.name = object;
  mesh.material = mat.name;
  Model m;
  m.materials.push_back(std::move(mat));
  m.objects.push_back(std::move(mesh));
  return m;
}

// Planar top-down coordinates over a square of the given half size.
void TopDownUv(MeshObject& m, float half) {
  for (Vertex& v : m.verts) {
    v.u = 0.5f + v.p.x / (2 * half);
    v.v = 0.5f + v.p.z / (2 * half);
  }
}

}  // namespace

Model BallModel() {
  MeshObject s = Ellipsoid({0, 0, 0}, {1, 1, 1}, Frame{}, 20, 32, [](Vec3 p) {
    return std::pair<float, float>{0.5f + std::atan2(p.x, p.z) / (2 * kPi), 0.5f + p.y * 0.5f};
  });
  return Single("bola", {"bola", 255, 255, 255, "oro.png"}, std::move(s));
}

Model StageModel() {
  // A low round platform: bevelled rim, top at 0.72, a shallow inner ring.
  MeshObject m = Lathe({{5.1f, 0.0f},
                        {5.4f, 0.55f},
                        {5.4f, 0.55f},
                        {5.3f, 0.72f},
                        {5.3f, 0.72f},
                        {4.9f, 0.72f},
                        {4.8f, 0.70f},
                        {4.7f, 0.72f},
                        {0.0f, 0.72f}},
                       64);
  TopDownUv(m, 5.4f);  // suelo.png maps this square
  return Single("escenario", {"escenario", 255, 255, 255, "suelo.png"}, std::move(m));
}

Model PodiumModel() {
  MeshObject m = Lathe({{1.40f, 0.0f},
                        {1.40f, 0.38f},
                        {1.40f, 0.38f},
                        {1.36f, 0.42f},
                        {1.36f, 0.42f},
                        {1.15f, 0.42f},
                        {1.15f, 0.42f},
                        {1.15f, 0.73f},
                        {1.15f, 0.73f},
                        {1.10f, 0.77f},
                        {1.10f, 0.77f},
                        {0.0f, 0.77f}},
                       48);
  TopDownUv(m, 1.4f);
  return Single("podio", {"podio", 230, 200, 120, "oro.png"}, std::move(m));
}

Model CrownModel() {
  // A gold band around the podium with eight spikes, each tipped with a gem.
  const float r_out = 1.72f, r_in = 1.60f, y0 = 0.70f, y1 = 1.20f;
  MeshObject m = Lathe({{r_in, y0},
                        {r_out, y0},
                        {r_out, y0},
                        {r_out, y1},
                        {r_out, y1},
                        {r_in, y1},
                        {r_in, y1},
                        {r_in, y0}},
                       48);
  // The band's cross-section is a square loop, so orient by the loop's centre.
  OrientOutward(m, [&](Vec3 c) {
    float r = std::hypot(c.x, c.z);
    Vec3 radial = Normalize({c.x, 0, c.z});
    return radial * (r - (r_in + r_out) / 2) + Vec3{0, c.y - (y0 + y1) / 2, 0};
  });
  const float rm = (r_in + r_out) / 2;
  for (int k = 0; k < 8; ++k) {
    float th = 2 * kPi * (k + 0.5f) / 8;
    Vec3 dir{std::sin(th), 0, std::cos(th)};
    Vec3 side{dir.z, 0, -dir.x};
    Vec3 base = dir * rm + Vec3{0, y1, 0};
    Vec3 tip = dir * rm + Vec3{0, y1 + 0.65f, 0};
    // A flat pyramid: four faces from the base diamond to the tip.
    MeshObject spike;
    int t = spike.AddVertex(tip, 0.5f, 1);
    int l = spike.AddVertex(base + side * 0.28f, 0, 0);
    int r = spike.AddVertex(base - side * 0.28f, 1, 0);
    int f = spike.AddVertex(base + dir * 0.07f, 0.5f, 0);
    int b = spike.AddVertex(base - dir * 0.07f, 0.5f, 0);
    spike.AddTri(t, l, f);
    spike.AddTri(t, f, r);
    spike.AddTri(t, r, b);
    spike.AddTri(t, b, l);
    spike.AddTri(l, b, r);
    spike.AddTri(l, r, f);
    Vec3 centre = base + Vec3{0, 0.2f, 0};
    OrientOutward(spike, [&](Vec3 c) { return c - centre; });
    m.Append(spike);
    Vec3 gem_centre = tip + Vec3{0, 0.06f, 0};
    m.Append(Ellipsoid(gem_centre, {0.1f, 0.1f, 0.1f}, Frame{}, 6, 8, [](Vec3 p) {
      return std::pair<float, float>{0.5f + p.x, 0.5f + p.y};
    }));
  }
  TopDownUv(m, 2.0f);
  return Single("corona", {"corona", 255, 220, 120, "oro.png"}, std::move(m));
}

Model TvRingModel() {
  // Six screens facing out on a ring of radius 2.4, held by two thin rails.
  // The screen's front face shows the whole live picture upright: the captured
  // texture has the scene's bottom row at t = 0 and the reader stores -v, so the
  // top edge carries v = -1.
  const int screens = 6;
  const float radius = 2.4f, half_w = 0.62f, half_h = 0.46f, half_d = 0.05f, cy = 1.0f;
  MeshObject m;
  for (int k = 0; k < screens; ++k) {
    float th = 2 * kPi * k / screens;
    Frame f;
    f.z = {std::sin(th), 0, std::cos(th)};  // facing out
    f.y = {0, 1, 0};
    f.x = Cross(f.y, f.z);
    m.Append(Box(f.z * radius + Vec3{0, cy, 0}, {half_w, half_h, half_d}, f, -1.0f));
  }
  for (float ry : {cy - half_h - 0.04f, cy + half_h + 0.04f}) {
    const float t = 0.035f;
    MeshObject rail = Lathe({{radius - t, ry - t},
                             {radius + t, ry - t},
                             {radius + t, ry - t},
                             {radius + t, ry + t},
                             {radius + t, ry + t},
                             {radius - t, ry + t},
                             {radius - t, ry + t},
                             {radius - t, ry - t}},
                            24);
    OrientOutward(rail, [&](Vec3 c) {
      float r = std::hypot(c.x, c.z);
      return Normalize({c.x, 0, c.z}) * (r - radius) + Vec3{0, c.y - ry, 0};
    });
    for (Vertex& v : rail.verts) v.u = v.v = 0.03f;  // the picture's frame corner
    m.Append(rail);
  }
  return Single("tele", {"tele", 255, 255, 255, "tv.png"}, std::move(m));
}

Model ConfettiModel() {
  // A small curled paper strip, two-sided in the show.
  MeshObject m;
  const int cols = 4;
  for (int i = 0; i <= cols; ++i) {
    float s = static_cast<float>(i) / cols;
    float x = (s - 0.5f) * 0.32f;
    float z = 0.05f * std::sin(s * kPi);
    m.AddVertex({x, -0.09f, z}, s, 0);
    m.AddVertex({x, 0.09f, z}, s, 1);
  }
  for (int i = 0; i < cols; ++i) {
    int a = i * 2;
    m.AddTri(a, a + 1, a + 3);
    m.AddTri(a, a + 3, a + 2);
  }
  return Single("confeti", {"confeti", 255, 255, 255, "confeti.png"}, std::move(m));
}

bool WriteModels(const std::string& dir) {
  bool ok = true;
  ok &= Write3ds(dir + "/bixo/bixo.3ds", BixoModel(0));
  for (int k = 0; k < 6; ++k)
    ok &= Write3ds(dir + "/bixo/bixo" + std::to_string(k) + ".3ds", BixoModel(k));
  ok &= Write3ds(dir + "/scn/bola5.3ds", BallModel());
  ok &= Write3ds(dir + "/scn/scn01.3ds", StageModel());
  ok &= Write3ds(dir + "/scn/tv_circle.3ds", TvRingModel());
  ok &= Write3ds(dir + "/scn/corona.3ds", CrownModel());
  ok &= Write3ds(dir + "/scn/podium.3ds", PodiumModel());
  ok &= Write3ds(dir + "/particulas/confeti.3ds", ConfettiModel());
  return ok;
}

}  // namespace assetgen
