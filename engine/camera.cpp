// TCamera: creation, settings, the per-render GL set-up (viewport, clear,
// fog, jittered projection, view matrix, frustum planes) and the queries
// that answer for the last rendered frame (projection, frustum tests).
#include "engine/camera.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>

#include "engine/degrees.h"
#include "engine/geometry/mesh.h"
#include "engine/global.h"

namespace corvane {

// The list is heap-allocated and never deleted, so no destructor runs on it at exit and it stays
// usable to the end of the process.
TCamera::CameraList& TCamera::cam_list = *new CameraList;
float TCamera::projected_x = 0.0f;
float TCamera::projected_y = 0.0f;
float TCamera::projected_z = 0.0f;

TCamera* TCamera::CreateCamera(TEntity* parent) {
  auto* cam = new TCamera;
  cam->CameraViewport(0, 0, TGlobal::width, TGlobal::height);
  cam->class_name = "Camera";
  cam->RegisterEntity(parent);
  // The iterator is kept so FreeEntity and EntityOrder can remove this camera from the list
  // directly.
  cam->cam_link = cam->EntityListAdd(cam_list);
  return cam;
}

TCamera* TCamera::CopyEntity(TEntity* parent) {
  auto* copy = new TCamera;
  CopyEntityBase(copy, parent);
  // Only the settings are copied. mod_mat, proj_mat, viewport and frustum stay zero until the
  // copy's first Update.
  copy->cam_link = copy->EntityListAdd(cam_list);
  copy->vx = vx;
  copy->vy = vy;
  copy->vwidth = vwidth;
  copy->vheight = vheight;
  copy->cls_r = cls_r;
  copy->cls_g = cls_g;
  copy->cls_b = cls_b;
  copy->cls_color = cls_color;
  copy->cls_zbuffer = cls_zbuffer;
  copy->range_near = range_near;
  copy->range_far = range_far;
  copy->zoom = zoom;
  copy->proj_mode = proj_mode;
  copy->fog_mode = fog_mode;
  copy->fog_r = fog_r;
  copy->fog_g = fog_g;
  copy->fog_b = fog_b;
  copy->fog_range_near = fog_range_near;
  copy->fog_range_far = fog_range_far;
  return copy;
}

int TCamera::FreeEntity() {
  // The camera leaves cam_list through its stored iterator before the base class frees it, so no
  // render walk meets a freed camera.
  cam_list.erase(cam_link);
  return TEntity::FreeEntity();
}

int TCamera::EntityOrder(int new_order) {
  order = new_order;
  // The old iterator is invalid after the erase, so cam_link must be replaced; adding again after
  // setting order gives EntityListAdd the new order.
  cam_list.erase(cam_link);
  cam_link = EntityListAdd(cam_list);
  return 0;
}

int TCamera::CameraViewport(int x, int y, int width, int height) {
  vx = x;
  // This flips y from top-left to GL's bottom-left origin using TGlobal::height at the time of the
  // call. For example, a 600-high window with y 100 and height 200 gives vy = 600 - 200 - 100 =
  // 300.
  vy = TGlobal::height - height - y;
  vwidth = width;
  vheight = height;
  return 0;
}

int TCamera::CameraClsColor(float red, float green, float blue) {
  // glClearColor takes 0..1, so 255 becomes 1.
  cls_r = red / 255.0f;
  cls_g = green / 255.0f;
  cls_b = blue / 255.0f;
  return 0;
}

int TCamera::CameraClsMode(int color, int zbuffer) {
  cls_color = color;
  cls_zbuffer = zbuffer;
  return 0;
}

int TCamera::CameraRange(float near, float far) {
  range_near = near;
  range_far = far;
  return 0;
}

int TCamera::CameraZoom(float new_zoom) {
  zoom = new_zoom;
  return 0;
}

int TCamera::CameraProjMode(int mode) {
  proj_mode = mode;
  return 0;
}

int TCamera::CameraFogMode(int mode) {
  fog_mode = mode;
  return 0;
}

int TCamera::CameraFogColor(float red, float green, float blue) {
  fog_r = red / 255.0f;
  fog_g = green / 255.0f;
  fog_b = blue / 255.0f;
  return 0;
}

int TCamera::CameraFogRange(float near, float far) {
  fog_range_near = near;
  fog_range_far = far;
  return 0;
}

int TCamera::Update() {
  glViewport(vx, vy, vwidth, vheight);
  // The scissor box matches the viewport, so with the scissor test on, glClear stays inside this
  // camera's area.
  glScissor(vx, vy, vwidth, vheight);
  glClearColor(cls_r, cls_g, cls_b, 1.0f);

  if (cls_color == 1 && cls_zbuffer == 1) {
    // glClear honours the depth write mask, so a mask left off by earlier drawing would skip the
    // depth clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cls_color == 1) {
    glClear(GL_COLOR_BUFFER_BIT);
  } else if (cls_zbuffer == 1) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  // Any positive mode gives the same linear fog.
  if (fog_mode <= 0) {
    glDisable(GL_FOG);
  } else {
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, fog_range_near);
    glFogf(GL_FOG_END, fog_range_far);
    const GLfloat color[4] = {fog_r, fog_g, fog_b, 1.0f};
    glFogfv(GL_FOG_COLOR, color);
  }

  float pixdx = 0.0f, pixdy = 0.0f;
  // The jitter of the current antialiasing pass, in pixels, shifts the frustum by a fraction of a
  // pixel. It is 0 when antialiasing is off.
  if (TGlobal::aa_enabled) {
    pixdx = TGlobal::jitter[TGlobal::aa_pass][0];
    pixdy = TGlobal::jitter[TGlobal::aa_pass][1];
  }
  const float aspect = static_cast<float>(vwidth) / static_cast<float>(vheight);
  // The vertical field comes from zoom and aspect. At 800x600 and zoom 1, fovy = 2 x atan(0.75) =
  // 73.74 degrees, which is 90 degrees horizontally.
  const float fovy = 2.0f * ATanDeg(1.0f / (aspect * zoom));
  accPerspective(fovy, aspect, range_near, range_far, pixdx, pixdy, 0.0f, 0.0f, 1.0f);

  // The view matrix: the rigid inverse of the camera's global matrix (a
  // camera's scale is not undone).
  const TMatrix view = mat.Inverse();
  // This replaces the modelview that accFrustum left, which is identity here because the eye
  // offsets are 0.
  glLoadMatrixf(view.data());

  // The matrices are read back from GL after both are loaded, so CameraProject uses exactly what
  // was rendered.
  glGetDoublev(GL_MODELVIEW_MATRIX, mod_mat);
  glGetDoublev(GL_PROJECTION_MATRIX, proj_mat);
  glGetIntegerv(GL_VIEWPORT, viewport);
  ExtractFrustum();
  return 0;
}

int TCamera::accPerspective(float fovy, float aspect, float near, float far, float pixdx,
                            float pixdy, float eyedx, float eyedy, float focus) {
  const float half = fovy / 2.0f;
  // top = near x tan(half); with near 1 and fovy 90, top is 1.
  const float top = near / (CosDeg(half) / SinDeg(half));
  return accFrustum(-top * aspect, top * aspect, -top, top, near, far, pixdx, pixdy, eyedx, eyedy,
                    focus);
}

int TCamera::accFrustum(float left, float right, float bottom, float top, float near, float far,
                        float pixdx, float pixdy, float eyedx, float eyedy, float focus) {
  // The pixel jitter becomes near-plane units. With right - left = 2, vwidth 800 and pixdx 0.5, dx
  // is -0.00125.
  const float dx = -(pixdx * (right - left) / static_cast<float>(vwidth) + eyedx * near / focus);
  const float dy = -(pixdy * (top - bottom) / static_cast<float>(vheight) + eyedy * near / focus);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Any other proj_mode leaves the identity projection.
  if (proj_mode == 1) {
    glFrustum(left + dx, right + dx, bottom + dy, top + dy, near, far);
  } else if (proj_mode == 2) {
    glOrtho(left + dx, right + dx, bottom + dy, top + dy, near, far);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(-eyedx, -eyedy, 0.0f);
  return 0;
}

int TCamera::ExtractFrustum() {
  float proj[16] = {}, modl[16] = {}, clip[16];
  glGetFloatv(GL_PROJECTION_MATRIX, proj);
  glGetFloatv(GL_MODELVIEW_MATRIX, modl);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // clip is projection x modelview in GL's column-major layout: entry (row j, column i) sums
      // proj row j times modl column i.
      clip[4 * i + j] = modl[4 * i + 0] * proj[j] + modl[4 * i + 1] * proj[4 + j] +
                        modl[4 * i + 2] * proj[8 + j] + modl[4 * i + 3] * proj[12 + j];
    }
  }
  // Each plane is the w column plus or minus another column of clip.
  const int column[6] = {0, 0, 1, 1, 2, 2};
  const float sign[6] = {-1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f};
  for (int p = 0; p < 6; ++p) {
    float* plane = frustum[p];
    // clip[4k+3] is row 3 (w). The rows give right w-x, left w+x, bottom w+y, top w-y, far w-z,
    // near w+z.
    for (int k = 0; k < 4; ++k) plane[k] = clip[4 * k + 3] + sign[p] * clip[4 * k + column[p]];
    const float len = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    // Normalising makes the plane value a distance in world units; a zero-length plane is left
    // unscaled.
    if (len > 0.0f) {
      for (int k = 0; k < 4; ++k) plane[k] /= len;
    }
  }
  return 0;
}

float TCamera::EntityInFrustum(TEntity* ent) {
  float x, y, z, radius;
  ent->BoundingSphereNew(x, y, z, radius);
  float distance = 0.0f;
  for (const auto& plane : frustum) {
    // z is negated to bring the centre into the planes' space. A sphere whose distance is exactly
    // -radius counts as outside.
    distance = plane[0] * x + plane[1] * y + plane[2] * -z + plane[3];
    if (distance <= -radius) return 0.0f;
  }
  // A sphere of radius 2 centred 10 units in front of the near plane returns 12.
  return distance + radius;  // the last plane is the near plane
}

float TCamera::EntityInView(TEntity* ent) {
  // For a mesh, the bounds are refreshed first so the sphere reflects its current geometry.
  if (auto* mesh = dynamic_cast<TMesh*>(ent)) mesh->GetBounds();
  return EntityInFrustum(ent);
}

int TCamera::CameraProject(float x, float y, float z) {
  GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
  // The result is measured from the viewport's top left. With vy 300, vheight 200 and wy 450,
  // projected_y is 50.
  gluProject(x, y, -z, mod_mat, proj_mat, viewport, &wx, &wy, &wz);
  projected_x = static_cast<float>(wx - vx);
  projected_y = static_cast<float>((vy + vheight) - wy);
  projected_z = static_cast<float>(wz);
  return 0;
}

}  // namespace corvane
