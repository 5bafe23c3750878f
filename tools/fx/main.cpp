// ostrovar-fx: the show's 2D effects over a plain background, driven by their
// own types: blobs, the plankton field flying into a formation and scattering
// again, text strips (jittering, then waving), flashes and a fade in and out.
//
//   ostrovar-fx [--capture DIR] [--frames N]
//
// --capture runs on the virtual clock and writes every frame as DIR/000001.png...
// Escape ends the run early.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "demo/pinta2d.h"
#include "demo/tfade.h"
#include "demo/tflash.h"
#include "demo/tmetablobs.h"
#include "demo/tplacton.h"
#include "demo/ttextos.h"
#include "engine/global.h"
#include "engine/overlay2d.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 480;
constexpr float kDt = 2.0f;  // 60-fps speeds at 30 frames per second

using namespace ostrovar;

int Usage() {
  std::fprintf(stderr, "usage: ostrovar-fx [--capture DIR] [--frames N]\n");
  return 2;
}

void Fondo() {
  corvane::TOverlay2D::BeginOverlay2D();
  Estado2D(platform::SOLIDBLEND, 20, 30, 60, 1.0f);
  platform::DrawRect(0, 0, kW, kH);
  corvane::TOverlay2D::EndOverlay2D();
}

// A 640 x 480 text picture drawn with the default font, saved and loaded back
// as 60 strips of 640 x 8, as the show loads its text table.
platform::ImageRef TextoEnTiras(const std::string& dir) {
  corvane::TOverlay2D::BeginOverlay2D();
  platform::SetClsColor(0, 0, 0);
  platform::Cls();
  Estado2D(platform::SOLIDBLEND, 255, 255, 255, 1.0f);
  platform::SetScale(4.0f, 4.0f);
  platform::DrawText("CORVANE", 110, 150);
  platform::DrawText("OSTROVAR FX", 40, 260);
  platform::PixmapRef mapa = platform::GrabPixmap(0, 0, kW, kH);
  corvane::TOverlay2D::EndOverlay2D();
  const std::string path = dir + "/texto.png";
  // Black is masked when the picture has no alpha: drop it so the text floats.
  if (!mapa || !mapa->Convert(platform::PF_RGB888)->SavePNG(path)) return nullptr;
  return platform::LoadAnimImage(path, kW, 8, 0, ttextos::kFranjas);
}

// The formation: a 64 x 32 map, dark on a ring and a bar, white elsewhere.
platform::PixmapRef Formacion() {
  auto mapa = platform::Pixmap::Create(64, 32);
  for (int j = 0; j < 32; ++j) {
    for (int i = 0; i < 64; ++i) {
      const int cx = i - 20;
      const int cy = j - 16;
      const int d2 = cx * cx + cy * cy;
      const bool anillo = d2 >= 8 * 8 && d2 <= 13 * 13;
      const bool barra = i >= 40 && i <= 56 && j >= 13 && j <= 18;
      mapa->WritePixel(i, j, anillo || barra ? 0xFF000000u : 0xFFFFFFFFu);
    }
  }
  return mapa;
}

platform::ImageRef Mota() {
  auto mapa = platform::Pixmap::Create(12, 12);
  for (int j = 0; j < 12; ++j) {
    for (int i = 0; i < 12; ++i) {
      const int d2 = (2 * i - 11) * (2 * i - 11) + (2 * j - 11) * (2 * j - 11);
      mapa->WritePixel(i, j, d2 <= 121 ? 0xFFFFFFFFu : 0u);
    }
  }
  return platform::LoadImageFromPixmap(mapa);
}

}  // namespace

int main(int argc, char** argv) {
  std::string capture;
  int frames = 600;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--capture" && i + 1 < argc) {
      capture = argv[++i];
    } else if (a == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
      if (frames <= 0) return Usage();
    } else {
      return Usage();
    }
  }
  if (!capture.empty()) platform::SetVirtualClock(true);
  platform::AppTitle("Ostrovar effects");
  platform::ForceWindowed(true);
  corvane::TGlobal::Graphics3D(kW, kH, 0, 2, 30);
  if (!platform::DisplayIsOpen()) return 1;  // the platform has said why
  if (!capture.empty()) {
    if (!platform::CreateDir(capture)) {
      platform::ErrorMessage(capture + ": cannot create the capture directory");
      return 1;
    }
    platform::AddFrameSink(platform::MakePngFrameSink(capture));
  }

  for (int k = 0; k < 4; ++k) {
    tmetablobs::crea(platform::Rnd(0, kW), platform::Rnd(0, kH), platform::Rnd(200, 500));
  }
  tplacton::crea(64, 32, Mota());
  tplacton::cambiaimagen(Formacion(), 320, 240);

  ttextos textos = ttextos::crea();
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("ostrovar-fx-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::create_directories(tmp, ec);
  textos.img = TextoEnTiras(tmp.string());
  std::filesystem::remove_all(tmp, ec);
  tflash flash = tflash::crea();
  tfade fade = tfade::crea();
  fade.alfa = 1.0f;
  fade.fadein(0.01f);

  for (int f = 0; f < frames; ++f) {
    if (f % 90 == 45) flash.activa(0.75f, 0.125f, 0.03125f);
    if (f == 60) tplacton::inicia();
    if (f == 240) tplacton::libera();
    if (f == frames - 60) fade.fadeout(0.01f);
    flash.actualiza(kDt);
    fade.actualiza(kDt);
    textos.actualiza(5.0f, kDt);
    tmetablobs::actualiza();
    tplacton::actualiza(1.0f);

    Fondo();
    tmetablobs::dibuja(200, 100, 0);
    tplacton::dibuja();
    corvane::TOverlay2D::BeginOverlay2D();
    if (f < frames / 2) {
      textos.pinta();
    } else {
      textos.pinta2(1.0f);
    }
    flash.pinta();
    fade.pinta();
    corvane::TOverlay2D::EndOverlay2D();
    platform::Flip(-1);
    if (platform::KeyHit(platform::KEY_ESCAPE) > 0) break;
  }
  platform::CloseFrameSinks();
  return 0;
}
