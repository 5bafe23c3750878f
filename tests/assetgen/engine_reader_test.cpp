// The generated models through the engine's own 3DS parser: every file reads
// without damage, one object per model, and the character's keys share the
// body's vertex count as the morphing needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data_readers.h"
#include "engine/loaders/model_3ds.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(EngineReader, ReadsEveryModelWithoutDamage) {
  const std::string dir = agtest::DataDir();
  ASSERT_TRUE(std::filesystem::exists(dir + "/bixo/bixo.3ds")) << "no data in " << dir;
  size_t body_vertices = 0;
  for (const char* m :
       {"bixo/bixo.3ds", "bixo/bixo0.3ds", "bixo/bixo1.3ds", "bixo/bixo2.3ds", "bixo/bixo3.3ds",
        "bixo/bixo4.3ds", "bixo/bixo5.3ds", "scn/bola5.3ds", "scn/scn01.3ds", "scn/tv_circle.3ds",
        "scn/corona.3ds", "scn/podium.3ds", "particulas/confeti.3ds"}) {
    SCOPED_TRACE(m);
    auto bytes = Bytes(dir + "/" + m);
    corvane::Model3DS model;
    ASSERT_TRUE(corvane::Parse3DS(bytes, model));
    EXPECT_EQ(model.problem_count, 0u) << (model.problems.empty() ? "" : model.problems[0]);
    EXPECT_EQ(model.CountSteps(corvane::Op3DS::kObject), 1u);
    EXPECT_EQ(model.CountSteps(corvane::Op3DS::kFaceMaterial), 1u);
    EXPECT_EQ(model.CountSteps(corvane::Op3DS::kMapFile), 1u);
    EXPECT_EQ(model.uvs.size(), model.vertices.size());
    if (std::string(m).find("bixo/") == 0) {
      if (body_vertices == 0) body_vertices = model.vertices.size();
      EXPECT_EQ(model.vertices.size(), body_vertices);
    }
  }
}

}  // namespace
