// Every skinned B3D file of the model corpus, posed by us and by Irrlicht 1.8
// (Debian's libirrlicht-dev, null video driver, software skinning) at frames
// across its animation: every vertex must lie within 0.5 % of the model's
// size of Irrlicht's. How frames, axes and vertices are matched is said in
// pose_oracle.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "animation/pose_oracle.h"
#include "engine/corvane.h"
#include "engine/loaders/loader_b3d.h"
#include "engine/loaders/model_b3d.h"
#include "support/b3d_fixture.h"

namespace {

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(b3dtest::ModelsDir() + "/b3d"))
    if (e.is_regular_file() && e.path().extension() == ".b3d") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

TEST(IrrlichtOracle, SkinnedCorpusFilesPoseAsIrrlichtPosesThem) {
  int compared = 0;
  for (const std::string& path : CorpusFiles()) {
    SCOPED_TRACE(path);
    const b3dtest::Bytes bytes = bytefix::ReadBytes(path);
    corvane::ModelB3D model;
    ASSERT_EQ(corvane::ParseB3D(bytes, model), corvane::ParseB3DResult::kOk);
    corvane::TMesh* root = corvane::TModel::Build(model, path, nullptr);
    ASSERT_NE(root, nullptr);
    irrpeer::IrrlichtB3D irr;
    ASSERT_TRUE(irr.Ready());
    irr.SetFile(bytes.data(), bytes.size(), path.c_str());
    if (irr.KeepSkinned()) {
      const poseoracle::Agreement a = poseoracle::Compare(root, irr, 0.0f);
      if (a.compared) {
        ++compared;
        // Their key frames (file frames 1..N+1) raise no damage report.
        for (const std::string& p : model.problems) EXPECT_EQ(p.find("keys"), std::string::npos) << p;
        // Few vertices are left out for having four influences (the file may
        // give them more, all of which Irrlicht uses): mobs_mese_monster's 574
        // of 1468 at most.
        EXPECT_LT(a.left_out * 2, static_cast<std::size_t>(irr.SkinnedVertices()));
        EXPECT_LT(a.worst, 0.005) << "worst at Irrlicht's frame " << a.worst_frame
                                  << ", model size " << a.size;
      }
    }
    corvane::ClearWorld(1, 0, 0);
  }
  EXPECT_GE(compared, 16);  // the corpus's skinned files
}
