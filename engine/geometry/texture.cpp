// TTexture: the cache and filter lists, file lookup, pixel-map helpers, the
// drawing settings and FreeTexture.
#include "engine/geometry/texture.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/geometry/brush.h"
#include "engine/handles.h"
#include "platform/files.h"
#include "platform/log.h"

namespace corvane {

std::vector<Ref<TTexture>> TTexture::tex_list;
std::vector<TTextureFilter> TTexture::tex_filter_list;

TTexture::TTexture() {
  handles::Add(this, handles::Kind::kTexture);
}
TTexture::~TTexture() {
  handles::Remove(this);
}

TTexture* TTexture::GetBrushTexture(const TBrush* brush, int index) {
  if (!brush || index < 0 || index >= TBrush::kMaxTextures) return nullptr;
  return brush->tex[index].get();
}

int TTexture::ClearTextureFilters() {
  tex_filter_list.clear();
  return 0;
}

int TTexture::TextureFilter(const std::string& text, int flags) {
  tex_filter_list.push_back({text, flags});
  return 0;
}

int TTexture::FreeTextures() {
  // FreeTexture edits the cache, so walk a snapshot (which also keeps each
  // texture alive until its FreeTexture has returned).
  const std::vector<Ref<TTexture>> all = tex_list;
  for (const Ref<TTexture>& t : all) t->FreeTexture();
  return 0;
}

int TTexture::FileFind(std::string& path) {
  if (platform::FileType(path) != platform::FILETYPE_NONE) return 1;
  // Models often name their textures with the folders of the machine they were
  // made on; fall back to the bare name in the current directory (a name that
  // is bare already was just looked for).
  if (const auto pos = path.find_last_of("\\/"); pos != std::string::npos) {
    path.erase(0, pos + 1);
    if (platform::FileType(path) != platform::FILETYPE_NONE) return 1;
  }
  platform::DiagnosticLog("ERROR: Cannot find texture: " + path);
  return 0;
}

std::string TTexture::FileAbs(const std::string& path) {
  std::string out = path;
  // A drive letter or a leading slash already makes the path absolute.
  if (path.find(':') == std::string::npos && (path.empty() || path[0] != '/')) {
    out = platform::CurrentDir() + "/" + path;
  }
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

int TTexture::Pow2Size(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

platform::PixmapRef TTexture::AdjustPixmap(const platform::PixmapRef& map) {
  if (!map) return map;
  const int w = Pow2Size(map->width());
  const int h = Pow2Size(map->height());
  if (w == map->width() && h == map->height()) return map;
  return map->Resize(w, h);
}

platform::PixmapRef TTexture::ApplyAlpha(const platform::PixmapRef& map) {
  if (!map) return map;
  platform::PixmapRef src = map;
  if (src->format() != platform::PF_RGBA8888) src = src->Convert(platform::PF_RGBA8888);
  platform::PixmapRef out = src ? platform::Pixmap::Create(src->width(), src->height()) : src;
  if (!out) return out;
  for (int y = 0; y < src->height(); ++y) {
    const std::uint8_t* s = src->PixelPtr(0, y);
    std::uint8_t* d = out->PixelPtr(0, y);
    for (int x = 0; x < src->width(); ++x, s += 4, d += 4) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = static_cast<std::uint8_t>((s[0] + s[1] + s[2]) / 3.0);
    }
  }
  return out;
}

void TTexture::DeleteGLNames() {
  // Names shared through a decode belong to its last holder.
  const bool owns_names = !decode || decode.use_count() == 1;
  for (unsigned int& name : gltex) {
    if (name != 0 && owns_names) glDeleteTextures(1, &name);
    name = 0;
  }
  decode.reset();
  DeleteTarget();
}

int TTexture::FreeTexture() {
  DeleteGLNames();
  pixmap.reset();
  for (auto& p : cube_pixmap) p.reset();
  // Leaving the cache may drop the last reference: touch nothing afterwards.
  auto it = std::find_if(tex_list.begin(), tex_list.end(),
                         [this](const Ref<TTexture>& t) { return t.get() == this; });
  if (it != tex_list.end()) tex_list.erase(it);
  return 0;
}

int TTexture::TextureBlend(int mode) {
  blend = mode;
  return 0;
}

int TTexture::TextureCoords(int set) {
  coords = set;
  return 0;
}

int TTexture::ScaleTexture(float u, float v) {
  u_scale = 1.0f / u;
  v_scale = 1.0f / v;
  return 0;
}

int TTexture::PositionTexture(float u, float v) {
  u_pos = -u;
  v_pos = -v;
  return 0;
}

int TTexture::RotateTexture(float ang) {
  angle = ang;
  return 0;
}

int TTexture::SetCubeFace(int face) {
  cube_face = face;
  return 0;
}

int TTexture::SetCubeMode(int mode) {
  cube_mode = mode;
  return 0;
}

namespace {

// `size` halved `level` times, never below 1; 0 for a level not uploaded.
int MipSize(int size, int level, int last_level) {
  return (level < 0 || level > last_level) ? 0 : std::max(1, size >> level);
}

}  // namespace

int TTexture::MipmapWidth(int level) const {
  return MipSize(width, level, no_mipmaps);
}

int TTexture::MipmapHeight(int level) const {
  return MipSize(height, level, no_mipmaps);
}

TTexture* TTexture::TexInList() const {
  for (const Ref<TTexture>& t : tex_list) {
    if (t->file == file && t->flags == flags && t->blend == blend && t->u_scale == u_scale &&
        t->v_scale == v_scale && t->u_pos == u_pos && t->v_pos == v_pos && t->angle == angle) {
      return t.get();
    }
  }
  return nullptr;
}

int TTexture::FilterFlags() {
  for (const TTextureFilter& f : tex_filter_list) {
    if (file.find(f.text) != std::string::npos) flags |= f.flags;
  }
  return 0;
}

unsigned int TTexture::GLName(int frame) const {
  if (frame < 0 || frame >= static_cast<int>(gltex.size())) return 0;
  return gltex[static_cast<std::size_t>(frame)];
}

}  // namespace corvane
