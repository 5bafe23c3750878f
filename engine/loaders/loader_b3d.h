// TModel: reads a B3D (Blitz3D) model file into an entity hierarchy: meshes
// with one surface per run of triangle chunks sharing a brush (each holding
// only the vertex range its triangles use), empty meshes for pivot nodes,
// the bone skeleton with up to four weights per vertex (kept in descending
// order), key frames, brushes and textures. Vertex pools without normals get
// smoothed normals.
//
// The file is parsed first (ParseB3D, model_b3d.h); the builder then replays
// the parsed steps in file order against the engine, with the model's folder
// as the current directory so texture names resolve beside the model
// (restored on every exit). Conversion to the stored GL convention goes
// through FileSpace (engine/geometry/file_space.h): positions and normals have
// z negated, quaternions (w, x, y, z) become (-w, x, y, -z), triangle corners
// are reversed. Key frames are numbered as model_b3d.h says: file frame f is
// engine frame f - 1. Bones are scaled like every node (rest scale and scale
// keys), so a scaled bone carries its children.
//
// Failures give null and one line naming the file on the error channel
// ("File not found", "Invalid b3d file", "Invalid b3d file version", or a
// hierarchy whose root is not a mesh, which is freed). Damage found in a file
// that still loads is reported in one line too.
#pragma once

#include <string>

#include "engine/geometry/mesh.h"
#include "engine/loaders/model_b3d.h"

namespace corvane {

class TModel {
 public:
  // The root of the loaded hierarchy, attached to `parent` (may be null).
  static TMesh* LoadAnimB3D(const std::string& url, TEntity* parent);

  // Builds the hierarchy of an already parsed model; `url` names the file in
  // messages. Texture names resolve against the current directory.
  static TMesh* Build(const ModelB3D& model, const std::string& url, TEntity* parent);
};

}  // namespace corvane
