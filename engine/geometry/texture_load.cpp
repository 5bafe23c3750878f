// TTexture: 2D creation and loading (single images and animation strips) and
// the 2D upload with its CPU mipmap chain.
#include <GL/glew.h>

#include <algorithm>

#include "engine/geometry/texture.h"
#include "platform/log.h"

namespace corvane {

void TTexture::Discard(TTexture* made, TTexture* given) {
  if (made && made != given && made->RefCount() == 0) delete made;
}

void TTexture::AddToCache() {
  for (const Ref<TTexture>& t : tex_list) {
    if (t.get() == this) return;
  }
  tex_list.emplace_back(this);
}

TTexture* TTexture::Prepare(const std::string& file_in, int flags_in, TTexture* tex, bool& hit) {
  hit = false;
  std::string path = file_in;
  if (!FileFind(path)) {
    platform::ErrorMessage("Cannot load texture \"" + file_in + "\": file not found");
    return nullptr;
  }
  TTexture* t = tex ? tex : new TTexture;
  t->file = path;
  t->file_abs = FileAbs(path);
  t->flags = flags_in;
  t->FilterFlags();
  if (TTexture* twin = t->TexInList(); twin && twin != t) {
    Discard(t, tex);
    hit = true;
    return twin;
  }
  return t;
}

platform::PixmapRef TTexture::DecodeImage() const {
  platform::PixmapRef img = platform::Pixmap::Load(file);  // reports its own failure
  if (!img) return img;
  const int src_format = img->format();
  // Each step gives null (reported by the platform) only when memory runs out.
  if (img && src_format != platform::PF_RGBA8888) img = img->Convert(platform::PF_RGBA8888);
  if (img && (flags & kAlpha) && !platform::FormatHasAlpha(src_format)) img = ApplyAlpha(img);
  if (img && (flags & kMasked)) img = img->MaskColor(0, 0, 0);
  return img;
}

void TTexture::TexImage(unsigned int target, int level, const platform::Pixmap& map) {
  // Restore the unpack state afterwards so other uploads see the default.
  GLint old_row_length = 0;
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &old_row_length);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, map.pitch() / 4);
  glTexImage2D(target, level, GL_RGBA8, map.width(), map.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               map.pixels());
  glPixelStorei(GL_UNPACK_ROW_LENGTH, old_row_length);
}

void TTexture::Upload2D(platform::PixmapRef map, int frame) {
  if (map && map->format() != platform::PF_RGBA8888) map = map->Convert(platform::PF_RGBA8888);
  map = AdjustPixmap(map);
  if (!map) return;  // out of memory, reported by the platform: the frame stays empty
  width = map->width();
  height = map->height();

  // A frame written again (WritePixels) keeps its name: textures sharing this
  // decode keep drawing it.
  GLuint name = gltex[static_cast<std::size_t>(frame)];
  if (name == 0) glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  int level = 0;
  int w = width;
  int h = height;
  for (;;) {
    TexImage(GL_TEXTURE_2D, level, *map);
    if (!(flags & kMipmapped) || (w == 1 && h == 1)) break;
    if (w > 1) w /= 2;
    if (h > 1) h /= 2;
    map = map->Resize(w, h);  // each level filtered from the previous one
    if (!map) break;
    ++level;
  }
  no_mipmaps = level;
  gltex[static_cast<std::size_t>(frame)] = name;
}

TTexture* TTexture::LoadTexture(const std::string& file, int flags, TTexture* tex) {
  return LoadAnimTexture(file, flags, 0, 0, 0, 1, tex);
}

TTexture* TTexture::LoadAnimTexture(const std::string& file_in, int flags_in, int frame_width,
                                    int frame_height, int first_frame, int frame_count,
                                    TTexture* tex) {
  if (flags_in & kCubeMap) return LoadCubeMapTexture(file_in, flags_in, tex);
  bool hit = false;
  TTexture* t = Prepare(file_in, flags_in, tex, hit);
  if (!t || hit) return t;

  if (std::shared_ptr<Decode> d =
          FindDecode(t->file, t->flags, frame_width, frame_height, first_frame, frame_count)) {
    t->AddToCache();
    t->DeleteGLNames();
    t->decode = d;
    t->pixmap = d->pixmap;
    t->gltex = d->gltex;
    t->width = d->width;
    t->height = d->height;
    t->no_mipmaps = d->no_mipmaps;
    t->no_frames = frame_count;
    return t;
  }

  platform::PixmapRef img = t->DecodeImage();
  if (!img) {
    Discard(t, tex);
    return nullptr;
  }
  int fw = frame_width;
  int fh = frame_height;
  if (fw == 0 && fh == 0) {
    fw = img->width();
    fh = img->height();
  }
  if (fw <= 0 || fh <= 0 || fw > img->width() || fh > img->height() || first_frame < 0 ||
      frame_count < 1) {
    platform::ErrorMessage(t->file + ": frame layout " + std::to_string(fw) + "x" +
                           std::to_string(fh) + " from frame " + std::to_string(first_frame) +
                           " (" + std::to_string(frame_count) + " frames) does not fit a " +
                           std::to_string(img->width()) + "x" + std::to_string(img->height()) +
                           " image");
    Discard(t, tex);
    return nullptr;
  }

  t->AddToCache();
  t->DeleteGLNames();  // a reused object may hold names from before
  t->pixmap = img;
  t->no_frames = frame_count;
  t->gltex.assign(static_cast<std::size_t>(frame_count), 0);

  // Frames run left to right, then top to bottom.
  const int columns = img->width() / fw;
  int col = first_frame % columns;
  int row = first_frame / columns;
  bool reported = false;
  for (int k = 0; k < frame_count; ++k) {
    if ((row + 1) * fh <= img->height()) {
      t->Upload2D(img->Window(col * fw, row * fh, fw, fh), k);
    } else if (!reported) {
      // Frames past the bottom of the image stay empty (drawn untextured).
      platform::ErrorMessage(t->file + ": frame " + std::to_string(first_frame + k) +
                             " lies outside the image");
      reported = true;
    }
    if (++col == columns) {
      col = 0;
      ++row;
    }
  }
  t->decode = std::make_shared<Decode>(Decode{t->file, t->flags, frame_width, frame_height,
                                              first_frame, frame_count, img, t->gltex, t->width,
                                              t->height, t->no_mipmaps});
  return t;
}

std::shared_ptr<TTexture::Decode> TTexture::FindDecode(const std::string& file, int flags,
                                                       int frame_width, int frame_height,
                                                       int first_frame, int frame_count) {
  for (const Ref<TTexture>& t : tex_list) {
    const std::shared_ptr<Decode>& d = t->decode;
    if (d && d->file == file && d->flags == flags && d->frame_width == frame_width &&
        d->frame_height == frame_height && d->first_frame == first_frame &&
        d->frame_count == frame_count)
      return d;
  }
  return nullptr;
}

TTexture* TTexture::CreateTexture(int width_in, int height_in, int flags_in, int frames,
                                  TTexture* tex) {
  if (flags_in & kCubeMap) return CreateCubeMapTexture(width_in, height_in, flags_in, tex);
  const int w = std::max(1, width_in);
  const int h = std::max(1, height_in);
  frames = std::max(1, frames);
  // Null only when the size is beyond memory (the platform names the size).
  if (static_cast<long long>(w) * frames > (1 << 30)) {
    platform::ErrorMessage("CreateTexture: " + std::to_string(frames) + " frames of width " +
                           std::to_string(w) + " are too wide");
    return nullptr;
  }
  platform::PixmapRef blank = platform::Pixmap::Create(w * frames, h);
  if (!blank) return nullptr;
  TTexture* t = tex ? tex : new TTexture;
  t->AddToCache();  // no cache lookup for blank textures
  t->DeleteGLNames();
  t->pixmap.reset();  // blank frames are only uploaded: no copy kept beside the texture
  t->flags = flags_in;
  t->no_frames = frames;
  t->gltex.assign(static_cast<std::size_t>(frames), 0);
  for (int k = 0; k < frames; ++k) t->Upload2D(blank->Window(k * w, 0, w, h), k);
  return t;
}

}  // namespace corvane
