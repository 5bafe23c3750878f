// Independent readers for the generated data: they decode what the generator
// wrote without sharing its code, so a writer fault shows up here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace agtest {

std::string DataDir();  // <build>/bin/data

struct Picture {
  bool ok = false;
  int width = 0, height = 0;
  bool has_alpha = false;          // the file carries an alpha channel
  std::vector<std::uint8_t> rgba;  // decoded pixels, 4 bytes each
};
Picture ReadPng(const std::string& path);
Picture ReadJpeg(const std::string& path);
Picture ReadBmp(const std::string& path);
Picture ReadAny(const std::string& path);  // by extension

struct Mesh3ds {
  bool ok = false;
  std::string error;
  std::vector<int> vertex_counts;  // per object
  std::vector<int> face_counts;
  std::vector<std::vector<float>> positions;  // per object, xyz
  std::vector<std::string> texture_maps;      // every material's map file name
  bool uv_per_vertex = true;                  // every object's map coordinates match its vertices
};
Mesh3ds Read3ds(const std::string& path);

struct Sound {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  long frames = 0;
  float peak = 0;       // largest |sample|, 1.0 = 0 dBFS
  float tail_peak = 0;  // over the last 50 ms
};
Sound ReadOgg(const std::string& path);

// Runs a shell command; its exit status and combined output.
int Run(const std::string& command, std::string* output);

}  // namespace agtest
