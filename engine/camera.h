// TCamera: an entity through which the world is rendered. Owns its viewport,
// clear colour and mode, depth range, zoom, projection mode and linear fog.
// Each render calls Update, which sets the GL viewport and scissor, clears,
// sets fog, loads the (jittered) projection and the view matrix, saves the
// matrices for projection queries and extracts the six frustum planes used
// for culling. `cam_list` holds the cameras in render order.
#pragma once

#include <list>

#include "engine/entity.h"

namespace corvane {

class TCamera : public TEntity {
 public:
  using CameraList = std::list<TCamera*>;

  // Viewport in GL window coordinates (origin bottom left).
  int vx = 0, vy = 0, vwidth = 0, vheight = 0;
  float cls_r = 0, cls_g = 0, cls_b = 0;  // clear colour, 0..1
  int cls_color = 1;
  int cls_zbuffer = 1;
  float range_near = 1, range_far = 1000;
  float zoom = 1;     // 1 = 90 degree horizontal field of view
  int proj_mode = 1;  // 1 perspective, 2 orthographic, other: identity
  int fog_mode = 0;   // linear fog when > 0
  float fog_r = 0, fog_g = 0, fog_b = 0;
  float fog_range_near = 1, fog_range_far = 1000;
  // As last rendered: for CameraProject and culling.
  double mod_mat[16] = {};
  double proj_mat[16] = {};
  int viewport[4] = {};
  // Planes (a, b, c, d), internal world space, normalised: right, left,
  // bottom, top, far, near.
  float frustum[6][4] = {};

  CameraList::iterator cam_link{};  // place in cam_list

  static CameraList& cam_list;  // lives for the whole process
  static float projected_x, projected_y, projected_z;

  // A camera covering the whole display, under `parent` (may be null).
  static TCamera* CreateCamera(TEntity* parent);

  TCamera* CopyEntity(TEntity* parent) override;
  int FreeEntity() override;
  int Update() override;
  int EntityOrder(int new_order) override;

  // (x, y) from the top left of the window, in pixels.
  int CameraViewport(int x, int y, int width, int height);
  int CameraClsColor(float red, float green, float blue);  // 0..255
  int CameraClsMode(int color, int zbuffer);
  int CameraRange(float near, float far);
  int CameraZoom(float new_zoom);
  int CameraProjMode(int mode);
  TEntity* CameraPick(float x, float y);  // defined by the picking unit
  int CameraFogMode(int mode);
  int CameraFogColor(float red, float green, float blue);  // 0..255
  int CameraFogRange(float near, float far);
  // Projects an application-space point with the last rendered matrices:
  // pixels from the viewport's top left (y down) and window depth 0..1.
  int CameraProject(float x, float y, float z);
  static float ProjectedX() { return projected_x; }
  static float ProjectedY() { return projected_y; }
  static float ProjectedZ() { return projected_z; }
  float EntityInView(TEntity* ent);
  int ExtractFrustum();
  // 0 when the entity's bounding sphere is outside the last rendered
  // frustum, else its distance from the near plane plus its radius.
  float EntityInFrustum(TEntity* ent);
  int accPerspective(float fovy, float aspect, float near, float far, float pixdx, float pixdy,
                     float eyedx, float eyedy, float focus);
  int accFrustum(float left, float right, float bottom, float top, float near, float far,
                 float pixdx, float pixdy, float eyedx, float eyedy, float focus);
};

}  // namespace corvane
