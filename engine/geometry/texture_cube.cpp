// TTexture: cube maps (blank, or loaded from a horizontal strip of six faces),
// copies of the back buffer into textures and pixels written by the program.
#include <GL/glew.h>

#include <algorithm>
#include <string>

#include "engine/geometry/texture.h"
#include "engine/global.h"
#include "platform/log.h"

namespace corvane {

namespace {

// Strip order of the faces: -X, +Z, +X, -Z, +Y, -Y (GL's +Z is the engine's -Z).
constexpr GLenum kStripFace[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                                  GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                                  GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y};

// Back-buffer copies take faces 4 and 5 the other way round: 4 -Y, 5 +Y.
constexpr GLenum kCopyFace[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                                 GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                                 GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Y};

}  // namespace

void TTexture::UploadCube(const platform::PixmapRef& strip, int face_w, int face_h) {
  DeleteGLNames();
  no_frames = 1;
  gltex.assign(1, 0);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_CUBE_MAP, name);
  for (int i = 0; i < 6; ++i) {
    platform::PixmapRef face = AdjustPixmap(strip->Window(i * face_w, 0, face_w, face_h));
    if (!face) continue;  // out of memory, reported by the platform
    width = face->width();
    height = face->height();
    TexImage(kStripFace[i], 0, *face);
  }
  no_mipmaps = 0;  // cube maps carry level 0 only
  gltex[0] = name;
}

TTexture* TTexture::CreateCubeMapTexture(int width_in, int height_in, int flags_in, TTexture* tex) {
  const int w = std::max(1, width_in);
  const int h = std::max(1, height_in);
  if (w > (1 << 26)) {
    platform::ErrorMessage("CreateCubeMapTexture: face width " + std::to_string(w) +
                           " is too large");
    return nullptr;
  }
  platform::PixmapRef blank = platform::Pixmap::Create(6 * w, h);
  if (!blank) return nullptr;  // beyond memory, reported by the platform
  TTexture* t = tex ? tex : new TTexture;
  t->AddToCache();
  t->pixmap.reset();  // a blank strip is only uploaded: no copy kept beside the texture
  t->flags = flags_in;
  t->UploadCube(blank, w, h);
  return t;
}

TTexture* TTexture::LoadCubeMapTexture(const std::string& file_in, int flags_in, TTexture* tex) {
  bool hit = false;
  TTexture* t = Prepare(file_in, flags_in, tex, hit);
  if (!t || hit) return t;
  platform::PixmapRef img = t->DecodeImage();
  if (img && img->width() < 6) {
    platform::ErrorMessage(t->file +
                           ": a cube-map strip needs six faces side by side, the image is " +
                           std::to_string(img->width()) + " pixels wide");
    img.reset();
  }
  if (!img) {
    Discard(t, tex);
    return nullptr;
  }
  t->AddToCache();
  t->pixmap = img;
  t->UploadCube(img, img->width() / 6, img->height());
  return t;
}

unsigned int TTexture::CopyFace(int face) {
  return face >= 0 && face <= 5 ? kCopyFace[face] : 0;
}

int TTexture::BackBufferToTex(int level, int frame) {
  GLenum target = GL_TEXTURE_2D;
  if (flags & kCubeMap) {
    if (cube_face < 0 || cube_face > 5) return 0;
    target = kCopyFace[cube_face];
    frame = 0;
  }
  const GLuint name = GLName(frame);
  if (name == 0) return 0;  // no such frame, or freed
  glBindTexture((flags & kCubeMap) ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, name);
  // The top-left width x height of the display (GL's origin is bottom-left).
  glCopyTexImage2D(target, level, GL_RGBA8, 0, TGlobal::height - height, width, height, 0);
  return 0;
}

int TTexture::WritePixels(const std::vector<std::uint32_t>& argb, int frame) {
  const bool cube = (flags & kCubeMap) != 0;
  const std::string what = "WriteTexture" + (file.empty() ? std::string() : " (" + file + ")");
  if (argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    platform::ErrorMessage(what + ": " + std::to_string(argb.size()) + " pixels for a " +
                           std::to_string(width) + "x" + std::to_string(height) + " texture");
    return -1;
  }
  if (cube ? (cube_face < 0 || cube_face > 5) : GLName(frame) == 0) {
    platform::ErrorMessage(
        what + ": no " +
        (cube ? "face " + std::to_string(cube_face) : "frame " + std::to_string(frame)));
    return -1;
  }
  platform::PixmapRef map = platform::Pixmap::Create(width, height);
  if (!map) return -1;  // out of memory, reported by the platform
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      map->WritePixel(x, y, argb[static_cast<std::size_t>(y) * width + x]);
    }
  }
  if (cube) {
    glBindTexture(GL_TEXTURE_CUBE_MAP, gltex[0]);
    TexImage(kStripFace[cube_face], 0, *map);
  } else {
    Upload2D(map, frame);  // into the frame's own name, mipmaps rebuilt
  }
  return 0;
}

}  // namespace corvane
