// TTexture as a render target: a framebuffer object per texture that draws
// straight into one of its frames or cube faces (instead of drawing in the
// window and copying with BackBufferToTex, which makes a software rasteriser
// finish every pending triangle first), and corner copies between targets
// without drawing.
#include <GL/glew.h>

#include "engine/geometry/texture.h"
#include "engine/global.h"

namespace corvane {

namespace {

// The window's size, kept while a texture is the target.
int g_window_w = 0;
int g_window_h = 0;
TTexture* g_target = nullptr;

bool HaveFramebuffers() {
  return GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object;
}

// Attaches `target`/`name` level 0 as colour to texture `t`'s framebuffer
// object (made on first use), and a depth buffer of t's size when asked.
bool Attach(TTexture& t, GLenum target, GLuint name, bool depth) {
  if (t.fbo == 0) glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, name, 0);
  if (depth && t.fbo_depth == 0) {
    glGenRenderbuffers(1, &t.fbo_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.fbo_depth);
    // 24 bits, as the window's depth buffer, so depth tests decide alike.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.fbo_depth);
  }
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

GLuint TargetFbo() {
  return g_target ? g_target->fbo : 0;
}

}  // namespace

int TTexture::BeginRenderToTex(int frame) {
  if (!HaveFramebuffers() || width <= 0 || height <= 0) return -1;
  const bool cube = (flags & kCubeMap) != 0;
  const GLenum target = cube ? CopyFace(cube_face) : GL_TEXTURE_2D;
  const GLuint name = GLName(cube ? 0 : frame);
  if (target == 0 || name == 0) return -1;
  // A window without alpha reads back opaque: keep the texture's alpha as
  // the copy from such a window would have left it.
  GLint alpha_bits = 8;
  if (!g_target) glGetIntegerv(GL_ALPHA_BITS, &alpha_bits);
  if (!Attach(*this, target, name, true)) {
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFbo());
    return -1;
  }
  if (!g_target) {
    g_window_w = TGlobal::width;
    g_window_h = TGlobal::height;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, alpha_bits > 0 ? GL_TRUE : GL_FALSE);
  }
  g_target = this;
  TGlobal::width = width;
  TGlobal::height = height;
  return 0;
}

int TTexture::EndRenderToTex() {
  if (!g_target) return 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  TGlobal::width = g_window_w;
  TGlobal::height = g_window_h;
  g_target = nullptr;
  return 0;
}

int TTexture::CopyCorner(TTexture* src, int w, int h) {
  if (!src || !HaveFramebuffers() || w <= 0 || h <= 0) return -1;
  const GLuint name = src->GLName(0);
  if (name == 0 || (src->flags & kCubeMap) != 0) return -1;
  if (!Attach(*src, GL_TEXTURE_2D, name, false)) {
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFbo());
    return -1;
  }
  // GL rows run bottom-up: a top-left corner is the top rows of each side.
  const int dst_h = TGlobal::height;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, src->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, TargetFbo());
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);  // the camera's scissor must not crop the copy
  glBlitFramebuffer(0, src->height - h, w, src->height, 0, dst_h - h, w, dst_h, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, TargetFbo());
  return 0;
}

void TTexture::DeleteTarget() {
  if (g_target == this) EndRenderToTex();
  if (fbo != 0) glDeleteFramebuffers(1, &fbo);
  if (fbo_depth != 0) glDeleteRenderbuffers(1, &fbo_depth);
  fbo = 0;
  fbo_depth = 0;
}

}  // namespace corvane
