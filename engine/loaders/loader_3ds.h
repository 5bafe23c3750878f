// T3DSLoader: reads a 3D Studio (.3ds) file into one TMesh: one surface per
// triangle-mesh object and material group (an object whose faces all wear
// one material stays one surface, painted with it; faces of an object in no
// group keep the object's unpainted surface), white materials (brushes)
// carrying their texture maps
// (loaded masked, flags 4), texture coordinates in both sets with v negated,
// and normals smoothed per surface at the end. Keyframer data, lights,
// cameras and material colours are not read.
//
// The file is parsed first (Parse3DS, model_3ds.h); the loader then replays
// the parsed steps in file order against the engine, with the current
// directory switched to the model's folder so texture names resolve beside
// the model (restored on every exit). Face-material names and map file names
// go to standard output in the order met, then the last surface's triangle
// capacity and vertex count (written together at the end of the load). Damage found in the file is
// reported in one line naming the file on the error channel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry/brush.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/texture.h"
#include "engine/loaders/model_3ds.h"
#include "engine/ref.h"

namespace corvane {

class T3DSLoader {
 public:
  // The mesh, or null when the file cannot be read or is not a 3DS file
  // ("No 3DS File" on standard output).
  static TMesh* Load(const std::string& url);

  // Builds a mesh from an already parsed model; `url` names the file in
  // messages. Texture names resolve against the current directory.
  static TMesh* Build(const Model3DS& model, const std::string& url);

 private:
  struct BrushDeleter {
    void operator()(TBrush* b) const { TBrush::FreeBrush(b); }
  };

  explicit T3DSLoader(const Model3DS& model) : model_(model) {}

  void Run();
  void ReadTriMesh();
  void ReadVertexList(const Step3DS& s);
  void ReadFaceList(const Step3DS& s);
  void ReadFaceMatList(const Step3DS& s);
  void FinishObject();  // the object's material groups become surfaces
  void ReadTexCoords(const Step3DS& s);
  void ReadBrushBlock();
  void ReadMap(std::uint16_t id);
  void LoadMap(const Step3DS& s);
  void ReadMapParam(const Step3DS& s);
  std::string FindMapFile(const std::string& name);
  void Trace(const std::string& line);  // a line for the log's trace level

  const Model3DS& model_;
  // Reader state.
  TSurface* Surface = nullptr;                                // surface receiving geometry
  int face_base_ = 0;  // Surface's triangle number of the last face list's first face
  // The current object's material groups: the brush and Surface's triangles.
  std::vector<std::pair<const TBrush*, std::vector<int>>> groups_;
  TMesh* Mesh = nullptr;                                      // the mesh being built
  TBrush* Brush = nullptr;                                    // material being defined
  std::vector<std::unique_ptr<TBrush, BrushDeleter>> Brushs;  // all materials, file order
  int TextureLayer = 0;                                       // chunk id of the map being read
  Ref<TTexture> Texture;                                      // texture of the map being read
  bool listed_ = false;  // dir_files_ holds the current directory's files
  std::vector<std::string> dir_files_;
  std::string url_;    // the file, named on each trace line
};

}  // namespace corvane
