// TMesh::Update: draws one mesh with fixed-function OpenGL. Per surface it
// merges the entity brush with the surface brush into one material, sets the
// depth, blending, lighting-material, shading, culling and fog state, binds up
// to eight texture layers (filtering, wrapping, sphere/cube coordinate
// generation, environment mode, texture matrix) and issues one indexed draw,
// from client memory or, for surfaces of 250 triangles and more, from the
// surface's buffer objects. State is set unconditionally per surface, so meshes
// do not depend on each other's draw order.
//
// The texture units a surface used are put back to rest only when the next
// surface does not bind them itself, or at the end of the render (EndDraws).
// Disabling a unit after every draw and enabling it again for the next one
// makes the driver switch fragment programs twice per draw, for nothing: the
// state each draw sees is the same either way.
//
// Expects the world's set-up: lighting on, vertex/normal/colour arrays enabled,
// projection and camera view loaded, matrix mode GL_MODELVIEW.
#include <GL/glew.h>

#include <algorithm>
#include <vector>

#include "engine/geometry/mesh.h"
#include "engine/global.h"

namespace corvane {

namespace {

// Surfaces below this many triangles always draw from client memory.
constexpr int kVboMinTris = 250;

// Texture layers of the surface drawn last whose units are not yet at rest.
int g_layers_set = 0;

// The material in force for one surface: entity brush E merged with surface brush S.
struct Material {
  float rgba[4];
  float shine;
  int blend;
  int fx;
  int layers;
  TTexture* tex[TBrush::kMaxTextures];
  int frame[TBrush::kMaxTextures];
};

Material Merge(const TMesh& mesh, const TBrush& e, const TBrush& s) {
  Material m{};
  m.rgba[0] = e.red * s.red;
  m.rgba[1] = e.green * s.green;
  m.rgba[2] = e.blue * s.blue;
  m.rgba[3] = e.alpha * s.alpha - mesh.fade_alpha;
  m.shine = e.shine;
  if (m.shine == 0.0f) m.shine = s.shine;
  if (m.shine != 0.0f && s.shine != 0.0f) m.shine *= s.shine;
  m.blend = e.blend != 0 ? e.blend : s.blend;
  m.fx = e.fx | s.fx;
  m.layers = std::clamp(std::max(e.no_texs, s.no_texs), 0, TBrush::kMaxTextures);
  for (int j = 0; j < TBrush::kMaxTextures; ++j) {
    if (e.tex[j]) {
      m.tex[j] = e.tex[j].get();
      m.frame[j] = e.tex_frame;
    } else {
      m.tex[j] = s.tex[j].get();
      m.frame[j] = s.tex_frame;
    }
  }
  return m;
}

// Uploads what the surface has marked, or everything when it holds no buffers yet.
void PrepareBuffers(TSurface& s) {
  if (s.reset_vbo != 0) {
    s.UpdateVBO();
  } else if (s.vbo_id[0] == 0) {
    s.reset_vbo = -1;
    s.UpdateVBO();
  }
}

void SetEnable(GLenum cap, bool on) {
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
}

void SetTexGen(bool s, bool t, bool r) {
  SetEnable(GL_TEXTURE_GEN_S, s);
  SetEnable(GL_TEXTURE_GEN_T, t);
  SetEnable(GL_TEXTURE_GEN_R, r);
}

// A texture unit at rest: disabled, identity matrix, no generated or arrayed
// coordinates, so no later draw reads a surface's arrays through it.
void RestUnit(int j) {
  glActiveTextureARB(GL_TEXTURE0_ARB + j);
  glClientActiveTextureARB(GL_TEXTURE0_ARB + j);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_CUBE_MAP);
  SetTexGen(false, false, false);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

// One texture layer's state (unit already selected) and its coordinate array.
void BindLayer(const TTexture& t, int frame, const TSurface& surf, bool vbo) {
  const int flags = t.flags;
  const bool cube = flags & TTexture::kCubeMap;
  const bool sphere = flags & TTexture::kSphereMap;
  const GLuint name = t.GLName(frame);

  glEnable(GL_TEXTURE_2D);
  // A cube-map name cannot be bound to the 2D target; the cube map below
  // takes precedence over 2D texturing anyway.
  glBindTexture(GL_TEXTURE_2D, cube ? 0 : name);
  SetEnable(GL_ALPHA_TEST, flags & TTexture::kMasked);

  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  (flags & TTexture::kMipmapped) ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                  (flags & TTexture::kClampU) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                  (flags & TTexture::kClampV) ? GL_CLAMP_TO_EDGE : GL_REPEAT);

  if (sphere) {
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
  } else {
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
  }

  if (cube) {
    glEnable(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    SetTexGen(true, true, true);
    GLint mode = 0;
    if (t.cube_mode == 1) mode = GL_REFLECTION_MAP;
    if (t.cube_mode == 2) mode = GL_NORMAL_MAP;
    if (mode != 0) {
      glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, mode);
      glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, mode);
      glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, mode);
    }
  } else {
    glDisable(GL_TEXTURE_CUBE_MAP);
    if (!sphere) {
      glDisable(GL_TEXTURE_GEN_S);
      glDisable(GL_TEXTURE_GEN_T);
    }
    glDisable(GL_TEXTURE_GEN_R);
  }

  switch (t.blend) {
    case 0:
    case 1:
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
      break;
    case 3:
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
      break;
    case 4:
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_DOT3_RGB);
      break;
    case 5:
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
      glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 2);
      break;
    default:  // 2 and unknown modes multiply
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      break;
  }

  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  const bool set1 = t.coords != 0;
  if (vbo) {
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, surf.vbo_id[set1 ? 2 : 1]);
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
  } else {
    glTexCoordPointer(2, GL_FLOAT, 0,
                      set1 ? surf.vert_tex_coords1.data() : surf.vert_tex_coords0.data());
  }

  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  if (t.u_pos != 0.0f || t.v_pos != 0.0f) glTranslatef(t.u_pos, t.v_pos, 0.0f);
  if (t.angle != 0.0f) glRotatef(t.angle, 0.0f, 0.0f, 1.0f);
  if (t.u_scale != 0.0f || t.v_scale != 0.0f) glScalef(t.u_scale, t.v_scale, 1.0f);
  if (sphere) glScalef(1.0f, -1.0f, -1.0f);
  if (cube) {
    // Reflection vectors come out in eye space; the transposed view rotation
    // turns them back into world space so the environment stays put.
    glScalef(1.0f, -1.0f, -1.0f);
    GLdouble mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    GLdouble inv[16] = {0};
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) inv[c * 4 + r] = mv[r * 4 + c];
    inv[15] = 1.0;
    glMultMatrixd(inv);
  }
}

}  // namespace

int TMesh::Update() {
  const bool fog_was_on = glIsEnabled(GL_FOG) == GL_TRUE;
  glDisable(GL_ALPHA_TEST);
  if (order != 0) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
  } else {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }

  // Opaque surfaces first; equal ones in list order.
  std::vector<size_t> draw_order(surf_list.size());
  for (size_t i = 0; i < draw_order.size(); ++i) draw_order[i] = i;
  std::stable_sort(draw_order.begin(), draw_order.end(), [this](size_t a, size_t b) {
    return surf_list[a]->Compare(surf_list[b].get()) < 0;
  });

  const bool have_vbo_api = glBindBufferARB != nullptr;
  for (size_t idx : draw_order) {
    TSurface& surf = *surf_list[idx];
    TSurface* anim_surf = idx < anim_surf_list.size() ? anim_surf_list[idx].get() : nullptr;

    bool vbo = false;
    if (surf.no_tris < kVboMinTris) {
      surf.FreeVBO();
    } else {
      vbo = TGlobal::vbo_enabled == 1 && have_vbo_api;
    }
    if (vbo) {
      PrepareBuffers(surf);
      if (anim != 0 && anim_surf) PrepareBuffers(*anim_surf);
    }

    const Material m = Merge(*this, brush, surf.brush);

    if (surf.alpha_enable == 1) {
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    switch (m.blend) {
      case 0:
      case 1:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case 2:
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
      case 3:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
      default:
        break;
    }

    float ambient[4] = {TGlobal::ambient_red, TGlobal::ambient_green, TGlobal::ambient_blue, 1.0f};
    if (m.fx & TBrush::kFxFullBright) ambient[0] = ambient[1] = ambient[2] = 1.0f;
    SetEnable(GL_COLOR_MATERIAL, m.fx & TBrush::kFxVertexColor);
    glShadeModel((m.fx & TBrush::kFxFlat) ? GL_FLAT : GL_SMOOTH);
    // No-fog is per surface: a later surface of the same mesh gets fog back.
    if (m.fx & TBrush::kFxNoFog)
      glDisable(GL_FOG);
    else if (fog_was_on)
      glEnable(GL_FOG);
    SetEnable(GL_CULL_FACE, !(m.fx & TBrush::kFxNoCull));

    const TSurface& pos_surf = (anim_render != 0 && anim_surf) ? *anim_surf : surf;
    if (vbo) {
      glBindBufferARB(GL_ARRAY_BUFFER_ARB, pos_surf.vbo_id[0]);
      glVertexPointer(3, GL_FLOAT, 0, nullptr);
      glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, surf.vbo_id[5]);
      glBindBufferARB(GL_ARRAY_BUFFER_ARB, surf.vbo_id[3]);
      glNormalPointer(GL_FLOAT, 0, nullptr);
      glBindBufferARB(GL_ARRAY_BUFFER_ARB, surf.vbo_id[4]);
      glColorPointer(4, GL_FLOAT, 0, nullptr);
    } else {
      if (have_vbo_api) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
      }
      glVertexPointer(3, GL_FLOAT, 0, pos_surf.vert_coords.data());
      glColorPointer(4, GL_FLOAT, 0, surf.vert_col.data());
      glNormalPointer(GL_FLOAT, 0, surf.vert_norm.data());
    }

    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    const float specular[4] = {m.shine, m.shine, m.shine, m.shine};
    glMaterialfv(GL_FRONT, GL_AMBIENT, m.rgba);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, m.rgba);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 100.0f);

    // Units the surface before set up and this one leaves unbound go to rest;
    // BindLayer sets every piece of state of the ones it binds.
    for (int j = 0; j < g_layers_set; ++j) {
      if (j < m.layers && m.tex[j]) continue;
      RestUnit(j);
    }
    for (int j = 0; j < m.layers; ++j) {
      if (!m.tex[j]) continue;
      glActiveTextureARB(GL_TEXTURE0_ARB + j);
      glClientActiveTextureARB(GL_TEXTURE0_ARB + j);
      BindLayer(*m.tex[j], m.frame[j], surf, vbo);
    }

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixf(DrawMatrix().data());
    glDrawElements(GL_TRIANGLES, 3 * surf.no_tris, GL_UNSIGNED_SHORT,
                   vbo ? nullptr : surf.tris.data());
    glPopMatrix();
    g_layers_set = m.layers;
  }

  if (fog_was_on) glEnable(GL_FOG);
  return 0;
}

void TMesh::EndDraws() {
  for (int j = 0; j < g_layers_set; ++j) RestUnit(j);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  g_layers_set = 0;
}

}  // namespace corvane
