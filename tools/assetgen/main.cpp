// assetgen: makes every asset of the show from code.
//   assetgen OUTDIR                   writes the data set into OUTDIR
//   assetgen --contact-sheet FILE.png draws every picture on one sheet
// The soundtrack is rendered on a second thread while the pictures and
// models are made; each output depends only on its own seeded inputs, so the
// bytes are the same on every run.
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "arrangement.h"
#include "contact_sheet.h"
#include "models.h"
#include "music.h"
#include "pictures.h"
#include "script_writer.h"
#include "text_render.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: assetgen OUTDIR\n       assetgen --contact-sheet FILE.png\n");
  return 2;
}

std::vector<Picture> AllPictures() {
  std::vector<Picture> all;
  for (auto* make :
       {&MakeBackgrounds, &MakeOverlayPictures, &MakeTexturePictures, &MakeTextPictures}) {
    auto part = make();
    for (Picture& p : part) all.push_back(std::move(p));
  }
  return all;
}

int WriteData(const std::string& out) {
  std::error_code ec;
  for (const char* d :
       {"", "/bg", "/imagenes", "/particulas", "/scn", "/spheremaps", "/bixo", "/textos"}) {
    fs::create_directories(out + d, ec);
    if (ec) {
      std::fprintf(stderr, "assetgen: cannot create \"%s%s\": %s\n", out.c_str(), d,
                   ec.message().c_str());
      return 1;
    }
  }
  const Arrangement& arr = TheArrangement();
  bool music_ok = false;
  std::thread music([&] {
    StereoTrack track = RenderMusic(arr);
    music_ok = WriteOgg(out + "/music.ogg", track);
  });
  bool ok = WriteScript(out + "/sincro.script", arr);
  ok &= WriteModels(out);
  for (const Picture& p : AllPictures()) ok &= WritePicture(out, p);
  music.join();
  ok &= music_ok;
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return Usage();
  std::string first = argv[1];
  if (!InitFonts()) return 1;
  if (first == "--contact-sheet") {
    if (argc != 3) return Usage();
    Image sheet = ContactSheet(AllPictures());
    return WritePng(argv[2], sheet, false) ? 0 : 1;
  }
  if (argc != 2 || first.empty() || first[0] == '-') return Usage();
  return WriteData(first);
}
