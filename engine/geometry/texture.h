// TTexture: image files (or blank pixel maps) turned into OpenGL texture
// objects: single images, animation strips cut into frames and six-face cube
// maps, optionally with a CPU-built mipmap chain. Holds the process-wide
// texture cache (equal loads share one object), the filename filters that add
// flags to every loaded texture whose path contains a text, and the per-texture
// drawing settings the mesh draw path applies (blend mode, coordinate set,
// texture-matrix scale/offset/rotation, cube-map mode).
//
// Lifetime: textures are reference counted. The cache holds one reference;
// brushes hold theirs. FreeTexture takes a texture out of the cache and deletes
// its GL texture objects at once; the object itself goes with the last
// reference. A freed texture still referenced by a brush keeps `gltex` entries
// of 0, so drawing binds no texture object and the layer comes out untextured.
//
// Loading (texture_load.cpp), cube maps and back-buffer copies
// (texture_cube.cpp), the rest (texture.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "platform/pixmap.h"

namespace corvane {

class TBrush;

// A filename rule: every texture loaded while it is registered whose path
// contains `text` gets `flags` OR-ed into its own.
struct TTextureFilter {
  std::string text;
  int flags = 0;
};

class TTexture : public RefCounted {
 public:
  // Texture flags (bits of `flags` and of TTextureFilter::flags).
  static constexpr int kColor = 1;       // no effect of its own
  static constexpr int kAlpha = 2;       // alpha from RGB average on load; blended pass
  static constexpr int kMasked = 4;      // black becomes transparent; alpha test while drawn
  static constexpr int kMipmapped = 8;   // full mipmap chain, trilinear minification
  static constexpr int kClampU = 16;     // GL_CLAMP_TO_EDGE on s
  static constexpr int kClampV = 32;     // GL_CLAMP_TO_EDGE on t
  static constexpr int kSphereMap = 64;  // sphere-map coordinate generation
  static constexpr int kCubeMap = 128;   // a cube map

  // Texture blend modes (`blend`): 0, 1 replace; 2 multiply; 3 add; 4 dot-3;
  // 5 multiply x2. Cube faces (`cube_face`, and strip order left to right):
  // 0 -X, 1 +Z, 2 +X, 3 -Z, 4 +Y, 5 -Y (BackBufferToTex swaps 4 and 5).

  TTexture();
  ~TTexture() override;
  TTexture(const TTexture&) = delete;
  TTexture& operator=(const TTexture&) = delete;

  std::string file;  // the path as found by FileFind
  int flags = 0;
  int blend = 2;
  int coords = 0;     // texture-coordinate set: 0 = set 0, non-zero = set 1
  float u_scale = 1;  // texture-matrix scale, already inverted (ScaleTexture)
  float v_scale = 1;
  float u_pos = 0;  // texture-matrix offset, already negated (PositionTexture)
  float v_pos = 0;
  float angle = 0;       // texture-matrix rotation, degrees
  std::string file_abs;  // absolute form of `file`, forward slashes
  int width = 0;         // size of the uploaded level 0 (power-of-two adjusted)
  int height = 0;
  platform::PixmapRef pixmap;                      // the decoded source image (null when blank)
  std::vector<unsigned int> gltex{0};              // GL texture name per frame (cube maps: one)
  std::array<platform::PixmapRef, 7> cube_pixmap;  // reserved; nothing reads or fills it
  int no_frames = 1;
  int no_mipmaps = 0;          // index of the last mipmap level uploaded
  int cube_face = 0;           // face written by BackBufferToTex
  int cube_mode = 1;           // cube-map coordinate generation: 1 reflection, 2 normal
  unsigned int fbo = 0;        // framebuffer object while a render target or copy source
  unsigned int fbo_depth = 0;  // its depth buffer, width x height

  // What one decode of a file gives: the source map, the uploaded frames and
  // their sizes. Loads of the same file, flags and frame layout share it even
  // when their drawing settings differ (a model reader writes its map's scale
  // or offset into the texture after loading, so a reload misses the cache
  // but finds the decode). The GL names go with the last texture holding it.
  struct Decode {
    std::string file;
    int flags = 0;
    int frame_width = 0, frame_height = 0, first_frame = 0, frame_count = 1;
    platform::PixmapRef pixmap;
    std::vector<unsigned int> gltex;
    int width = 0, height = 0, no_mipmaps = 0;
  };
  std::shared_ptr<Decode> decode;  // null for blank and cube textures

  // The texture cache (load/creation order) and the filter list.
  static std::vector<Ref<TTexture>> tex_list;
  static std::vector<TTextureFilter> tex_filter_list;

  // Creators and loaders. `tex`, when given, is the object to fill; otherwise a
  // new one is made. Null when the file cannot be found or decoded.
  static TTexture* CreateTexture(int width, int height, int flags, int frames,
                                 TTexture* tex = nullptr);
  static TTexture* LoadTexture(const std::string& file, int flags, TTexture* tex = nullptr);
  static TTexture* LoadAnimTexture(const std::string& file, int flags, int frame_width,
                                   int frame_height, int first_frame, int frame_count,
                                   TTexture* tex = nullptr);
  static TTexture* CreateCubeMapTexture(int width, int height, int flags, TTexture* tex = nullptr);
  static TTexture* LoadCubeMapTexture(const std::string& file, int flags, TTexture* tex = nullptr);
  static TTexture* GetBrushTexture(const TBrush* brush, int index);  // null out of 0..7

  static int ClearTextureFilters();
  static int TextureFilter(const std::string& text, int flags);
  // FreeTexture on every cached texture (ClearWorld's texture step).
  static int FreeTextures();

  // 1 if `path` names an existing file or folder, possibly after reducing it
  // to its bare file name (looked up in the current directory); else 0 and
  // "ERROR: Cannot find texture: <name>" to the diagnostic log.
  static int FileFind(std::string& path);
  static std::string FileAbs(const std::string& path);
  // `map` itself when both sides are powers of two, else a resized copy.
  static platform::PixmapRef AdjustPixmap(const platform::PixmapRef& map);
  static int Pow2Size(int n);  // smallest power of two >= n; 1 for n <= 1
  // New RGBA map: colour copied, alpha = (r + g + b) / 3 truncated.
  static platform::PixmapRef ApplyAlpha(const platform::PixmapRef& map);

  // Methods; each returns 0 unless stated.
  int FreeTexture();
  int TextureBlend(int mode);
  int TextureCoords(int set);
  int ScaleTexture(float u, float v);
  int PositionTexture(float u, float v);
  int RotateTexture(float ang);  // degrees
  int TextureWidth() const { return width; }
  int TextureHeight() const { return height; }
  std::string TextureName() const { return file_abs; }
  int SetCubeFace(int face);
  int SetCubeMode(int mode);
  // Copies the top-left width x height of the window into mip `level` of
  // frame `frame` (cube maps: into face `cube_face`).
  int BackBufferToTex(int level, int frame);
  // Makes level 0 of `frame` (cube maps: face `cube_face`, numbered as
  // BackBufferToTex takes it) the target of all drawing, with a depth buffer
  // of its own, until EndRenderToTex: what BackBufferToTex would copy from
  // the window's top-left corner is drawn there directly. While it is the
  // target, TGlobal::width and height are its size (set camera viewports
  // after this call). -1 when the driver has no framebuffer objects.
  int BeginRenderToTex(int frame);
  static int EndRenderToTex();  // the window is the target again
  // Copies the top-left w x h of `src`'s frame 0, filled by BackBufferToTex
  // (so its top-left is the window's), into the top-left of the current
  // target without drawing. -1 when the driver has no framebuffer objects.
  static int CopyCorner(TTexture* src, int w, int h);
  // Replaces level 0 of `frame` (cube maps: of face `cube_face`, in strip
  // order) with width x height pixels, 0xAARRGGBB, top row first; mipmaps are
  // rebuilt. Loads of the same file that share this one's GL names see the new
  // pixels too. -1, with a message, when the count or the frame does not fit.
  int WritePixels(const std::vector<std::uint32_t>& argb, int frame);
  int CountMipmaps() const { return no_mipmaps; }
  int MipmapWidth(int level) const;
  int MipmapHeight(int level) const;
  TTexture* TexInList() const;
  int FilterFlags();

  // GL name of `frame`, 0 when out of range or freed (safe for drawing).
  unsigned int GLName(int frame) const;

 private:
  // Uploads one 2D image into frame `frame` (power-of-two adjusted, mipmaps
  // when kMipmapped).
  void Upload2D(platform::PixmapRef map, int frame);
  // Uploads six faces of `strip` (face i at x = i * face_w) into one cube map.
  void UploadCube(const platform::PixmapRef& strip, int face_w, int face_h);
  // glTexImage2D of one RGBA map (a window keeps its parent's row pitch).
  static void TexImage(unsigned int target, int level, const platform::Pixmap& map);
  void DeleteGLNames();
  // GL target of cube face `face` as BackBufferToTex numbers them (4 -Y, 5 +Y).
  static unsigned int CopyFace(int face);
  void DeleteTarget();  // the framebuffer object and its depth buffer
  // Shared steps of the loaders: find the file, set `file`, `file_abs` and the
  // flags (filters included), then look in the cache. Returns a cached twin
  // (`hit` true; a texture made here is discarded), the texture to fill (not
  // yet cached), or null when the file is missing.
  static TTexture* Prepare(const std::string& file, int flags, TTexture* tex, bool& hit);
  void AddToCache();  // appends unless already cached
  // Deletes `made` when it is a new, unreferenced object (not the caller's `given`).
  static void Discard(TTexture* made, TTexture* given);
  // Decodes the file into RGBA with the alpha and mask flags applied.
  platform::PixmapRef DecodeImage() const;
  // A cached texture's decode of `file` with these flags and layout; null if none.
  static std::shared_ptr<Decode> FindDecode(const std::string& file, int flags, int frame_width,
                                            int frame_height, int first_frame, int frame_count);
};

}  // namespace corvane
