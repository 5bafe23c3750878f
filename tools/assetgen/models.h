// The show's 3D models: the character's body and its six pose keys, the
// ball, stage, TV ring, crown, podium and confetti piece.
#pragma once

#include <string>
#include <vector>

#include "mesh3ds.h"

namespace assetgen {

// Character pose keys: 0 rest, 1 shout, 2 and 3 sway, 4 and 5 clap open and
// closed. Every key has the same vertices in the same order.
Model BixoModel(int key);
Model BallModel();
Model StageModel();
Model TvRingModel();
Model CrownModel();
Model PodiumModel();
Model ConfettiModel();

// Writes every model under data_dir; false when a file could not be written.
bool WriteModels(const std::string& data_dir);

}  // namespace assetgen
