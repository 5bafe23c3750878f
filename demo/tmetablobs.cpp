// Blobs: disc picture generation, bouncing motion and additive draw.
#include "demo/tmetablobs.h"

#include <algorithm>
#include <cstdint>

#include "demo/pinta2d.h"
#include "engine/overlay2d.h"
#include "platform/display.h"
#include "platform/random.h"

namespace ostrovar {

std::vector<tmetablobs>& tmetablobs::lista() {
  // Kept until the process ends, like every production object.
  static auto* todos = new std::vector<tmetablobs>();
  return *todos;
}

int tmetablobs::crea(float px, float py, float size) {
  tmetablobs b;
  b.x = px;
  b.y = py;
  b.vx = platform::Rnd(-5.0f, 5.0f);
  b.vy = platform::Rnd(-5.0f, 5.0f);
  b.alfa = platform::Rnd(0.5f, 1.0f);

  // The disc is what drawing the ovals over a cleared screen and grabbing
  // its top-left corner gives: black where no oval reaches, nothing (alpha
  // 0) past the display's edge. The ovals are filled in memory: drawn, they
  // would cost the rasteriser about size³ / 3 overdrawn pixels (over 40
  // million for the largest disc).
  const int lado = static_cast<int>(size);
  if (lado > 0) {
    platform::PixmapRef disco = platform::Pixmap::Create(lado, lado);
    const int ancho = std::min(lado, platform::DisplayWidth());
    const int alto = std::min(lado, platform::DisplayHeight());
    if (disco && ancho > 0 && alto > 0) {
      platform::PixmapRef pantalla = disco->Window(0, 0, ancho, alto);
      pantalla->ClearPixels(0xFF000000u);
      Estado2D(platform::SOLIDBLEND, 0, 0, 0, 1.0f);  // the ovals' transform: none
      // Ovals shrink and brighten towards the centre (size/2, size/2); grey
      // level r² / (size/2), at most 255.
      for (float r = 1.0f; r <= size - 1.0f; r += 0.5f) {
        const auto v =
            static_cast<std::uint32_t>(std::clamp(static_cast<int>(r * r / (size / 2.0f)), 0, 255));
        platform::FillOval(*pantalla, r / 2.0f, r / 2.0f, size - r, size - r,
                           0xFF000000u | v << 16 | v << 8 | v);
      }
    }
    b.img = disco ? platform::LoadImageFromPixmap(disco, platform::FILTEREDIMAGE) : nullptr;
    if (b.img) platform::SetImageHandle(b.img, size / 2.0f, size / 2.0f);
  }
  lista().push_back(std::move(b));
  return 0;
}

void tmetablobs::Rebota(float& pos, float& vel, float limite) {
  if (!(pos > 0.0f && pos < limite)) vel = -vel;
  pos += vel;
}

int tmetablobs::actualiza() {
  const auto ancho = static_cast<float>(platform::DisplayWidth());
  const auto alto = static_cast<float>(platform::DisplayHeight());
  for (tmetablobs& b : lista()) {
    Rebota(b.x, b.vx, ancho);
    Rebota(b.y, b.vy, alto);
  }
  return 0;
}

int tmetablobs::dibuja(int r, int g, int b) {
  corvane::TOverlay2D::BeginOverlay2D();
  for (const tmetablobs& d : lista()) {
    if (!d.img) continue;
    Estado2D(platform::LIGHTBLEND, r, g, b, d.alfa);
    platform::DrawImage(d.img, d.x, d.y, 0);
  }
  corvane::TOverlay2D::EndOverlay2D();
  return 0;
}

int tmetablobs::destruirTodo() {
  lista().clear();
  return 0;
}

}  // namespace ostrovar
