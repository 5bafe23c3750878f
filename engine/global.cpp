// TGlobal's display set-up and world-wide options: Graphics3D, the engine's
// fixed GL state (GraphicsInit, EnableStates), ambient light, wireframe and the
// anti-aliasing passes with their sub-pixel jitter tables. The globals of
// TGlobal are defined here too; the render loop is in render_world.cpp.
#include "engine/global.h"

#include <GL/glew.h>

#include "engine/geometry/texture.h"
#include "engine/hardware_info.h"
#include "engine/overlay2d.h"
#include "platform/display.h"
#include "platform/log.h"

namespace corvane {

int TGlobal::width = 0;
int TGlobal::height = 0;
int TGlobal::mode = 0;
int TGlobal::depth = 0;
int TGlobal::rate = 0;
float TGlobal::ambient_red = 0.5f;
float TGlobal::ambient_green = 0.5f;
float TGlobal::ambient_blue = 0.5f;
int TGlobal::vbo_enabled = 0;
int TGlobal::aa_enabled = 0;
int TGlobal::aa_passes = 0;
int TGlobal::aa_pass = 0;
float TGlobal::jitter[16][2] = {};

namespace {

// Sub-pixel jitter offsets (x, y) in 0..1 for accumulation-buffer
// anti-aliasing, the classic well-spread patterns per pass count.
constexpr float kJitter2[2][2] = {{0.25f, 0.75f}, {0.75f, 0.25f}};
constexpr float kJitter3[3][2] = {
    {0.5033922635f, 0.8317967229f}, {0.7806016275f, 0.2504380877f}, {0.2261828938f, 0.4131553612f}};
constexpr float kJitter4[4][2] = {
    {0.375f, 0.25f}, {0.125f, 0.75f}, {0.875f, 0.25f}, {0.625f, 0.75f}};
constexpr float kJitter5[5][2] = {
    {0.5f, 0.5f}, {0.3f, 0.1f}, {0.7f, 0.9f}, {0.9f, 0.3f}, {0.1f, 0.7f}};
constexpr float kJitter6[6][2] = {{0.4646464646f, 0.4646464646f}, {0.1313131313f, 0.7979797979f},
                                  {0.5353535353f, 0.8686868686f}, {0.8686868686f, 0.5353535353f},
                                  {0.7979797979f, 0.1313131313f}, {0.2020202020f, 0.2020202020f}};
constexpr float kJitter8[8][2] = {{0.5625f, 0.4375f}, {0.0625f, 0.9375f}, {0.3125f, 0.6875f},
                                  {0.6875f, 0.8125f}, {0.8125f, 0.1875f}, {0.9375f, 0.5625f},
                                  {0.4375f, 0.0625f}, {0.1875f, 0.3125f}};
constexpr float kJitter9[9][2] = {
    {0.5f, 0.5f},           {1.0f / 6, 17.0f / 18}, {0.5f, 1.0f / 6},
    {0.5f, 5.0f / 6},       {1.0f / 6, 5.0f / 18},  {5.0f / 6, 7.0f / 18},
    {1.0f / 6, 11.0f / 18}, {5.0f / 6, 13.0f / 18}, {5.0f / 6, 1.0f / 18}};
constexpr float kJitter12[12][2] = {
    {5.0f / 12, 0.625f}, {11.0f / 12, 0.875f}, {0.25f, 0.375f},     {5.0f / 12, 0.125f},
    {0.75f, 0.125f},     {1.0f / 12, 0.125f},  {0.75f, 0.625f},     {0.25f, 0.875f},
    {7.0f / 12, 0.375f}, {11.0f / 12, 0.375f}, {1.0f / 12, 0.625f}, {7.0f / 12, 0.875f}};
constexpr float kJitter16[16][2] = {
    {0.375f, 0.4375f}, {0.625f, 0.0625f}, {0.875f, 0.1875f}, {0.125f, 0.0625f},
    {0.375f, 0.6875f}, {0.875f, 0.4375f}, {0.625f, 0.5625f}, {0.375f, 0.9375f},
    {0.625f, 0.3125f}, {0.125f, 0.5625f}, {0.125f, 0.8125f}, {0.375f, 0.1875f},
    {0.875f, 0.9375f}, {0.875f, 0.6875f}, {0.125f, 0.3125f}, {0.625f, 0.8125f}};

}  // namespace

const float (*TGlobal::JitterTable(int samples, int* passes))[2] {
  int n = 0;
  const float(*table)[2] = nullptr;
  switch (samples) {
    case 1:
    case 2:
      n = 2, table = kJitter2;
      break;
    case 3:
      n = 3, table = kJitter3;
      break;
    case 4:
      n = 4, table = kJitter4;
      break;
    case 5:
      n = 5, table = kJitter5;
      break;
    case 6:
      n = 6, table = kJitter6;
      break;
    case 8:
      n = 8, table = kJitter8;
      break;
    case 9:
      n = 9, table = kJitter9;
      break;
    case 12:
      n = 12, table = kJitter12;
      break;
    case 16:
      n = 16, table = kJitter16;
      break;
    default:
      break;
  }
  if (passes) *passes = n;
  return table;
}

int TGlobal::Graphics3D(int w, int h, int d, int m, int r) {
  // Modes 0 and 1 keep the depth (0 becomes 16); every other mode is a window.
  if (m == 0 || m == 1) {
    if (d == 0) d = 16;
  } else {
    d = 0;
  }
  width = w;
  height = h;
  mode = m;
  depth = d;
  rate = r;
  // The platform reports a failure itself. Without a context there is no GL
  // state to set up, so the set-up is skipped rather than run against nothing.
  if (!platform::OpenDisplay(w, h, d, r)) return 0;
  GraphicsInit();
  return 0;
}

int TGlobal::GraphicsInit() {
  TTexture::TextureFilter("", 9);
  glewExperimental = GL_TRUE;
  const GLenum glew = glewInit();
  // A context made through EGL (no X display) has no GLX for GLEW to probe:
  // glewInit says so after it has loaded the GL entry points, which is all the
  // engine uses. Only a context that does not answer is an error.
  const bool benign = glew == GLEW_ERROR_NO_GLX_DISPLAY && glGetString(GL_VERSION) != nullptr;
  if (glew != GLEW_OK) {
    platform::Log(benign ? platform::LOG_INFO : platform::LOG_ERROR,
                  std::string("Corvane: GL extension loader: ") +
                      reinterpret_cast<const char*>(glewGetErrorString(glew)) + " (" +
                      std::to_string(glew) + ")" +
                      (benign ? "; no GLX display, the GL entry points are loaded" : ""));
  }
  while (glGetError() != GL_NO_ERROR) {
  }  // glewInit may leave an error from probing
  THardwareInfo::GetInfo();
  vbo_enabled = THardwareInfo::vbo_support;
  TOverlay2D::PushState();
  EnableStates();
  FixedStates();
  return 0;
}

int TGlobal::EnableStates() {
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_FOG);
  glEnable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_NORMALIZE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  return 0;
}

int TGlobal::FixedStates() {
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
  glClearDepth(1.0);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glAlphaFunc(GL_GEQUAL, 0.5f);
  return 0;
}

int TGlobal::AmbientLight(float red, float green, float blue) {
  ambient_red = red / 255.0f;
  ambient_green = green / 255.0f;
  ambient_blue = blue / 255.0f;
  return 0;
}

int TGlobal::Wireframe(int enable) {
  glPolygonMode(GL_FRONT, enable != 0 ? GL_LINE : GL_FILL);
  return 0;
}

int TGlobal::AntiAlias(int samples) {
  aa_enabled = 1;
  if (samples == 0) {
    aa_enabled = 0;
    return 0;
  }
  int passes = 0;
  const float(*table)[2] = JitterTable(samples, &passes);
  if (!table) {
    aa_enabled = 0;
    aa_passes = 0;
    return 0;
  }
  aa_passes = passes;
  for (int i = 0; i < passes; ++i) {
    jitter[i][0] = table[i][0];
    jitter[i][1] = table[i][1];
  }
  return 0;
}

}  // namespace corvane
