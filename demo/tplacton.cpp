// Plankton field: formation from a pixel map, easing and the trembling draw.
#include "demo/tplacton.h"

#include "demo/pinta2d.h"
#include "engine/overlay2d.h"
#include "platform/random.h"

namespace ostrovar {

namespace {
int g_columnas = 0;
int g_filas = 0;
}  // namespace

std::vector<tplacton>& tplacton::lista() {
  // Kept until the process ends, like every production object.
  static auto* todos = new std::vector<tplacton>();
  return *todos;
}

int tplacton::columnas() {
  return g_columnas;
}
int tplacton::filas() {
  return g_filas;
}

int tplacton::crea(int columns, int rows, const platform::ImageRef& imagen) {
  g_columnas = columns;
  g_filas = rows;
  const int total = columns > 0 && rows > 0 ? columns * rows : 0;
  lista().reserve(lista().size() + static_cast<std::size_t>(total));
  for (int k = 0; k < total; ++k) {
    tplacton p;
    p.img = imagen;
    p.x = 320.0f + platform::Rnd(-400.0f, 400.0f);
    p.y = 240.0f + platform::Rnd(-300.0f, 300.0f);
    p.dx = p.x;
    p.dy = p.y;
    p.vel = platform::Rnd(20.0f, 25.0f);
    lista().push_back(std::move(p));
  }
  return 0;
}

int tplacton::cambiaimagen(const platform::PixmapRef& pixmap, int cx, int cy) {
  if (!pixmap) return 0;
  const int medio_w = pixmap->width() / 2;
  const int medio_h = pixmap->height() / 2;
  int i = 0;
  int j = 0;
  for (tplacton& p : lista()) {
    p.fx = static_cast<float>((i - medio_w) * 4 + cx);
    p.fy = static_cast<float>((j - medio_h) * 4 + cy);
    // Outside a map smaller than the field there is no picture: blank, like
    // white, rather than a dark block of specks.
    const bool dentro = i < pixmap->width() && j < pixmap->height();
    p.dalfa = dentro && pixmap->ReadPixel(i, j) != 0xFFFFFFFFu ? 1.0f : 0.0f;
    if (++i >= g_columnas) {
      i = 0;
      ++j;
    }
  }
  return 0;
}

int tplacton::inicia() {
  for (tplacton& p : lista()) {
    p.dx = p.fx;
    p.dy = p.fy;
    p.libre = 0;
  }
  return 0;
}

int tplacton::libera() {
  for (tplacton& p : lista()) p.libre = 1;
  return 0;
}

int tplacton::actualiza(float f) {
  for (tplacton& p : lista()) {
    if (p.libre == 1 && platform::Rand(1, 100) < 15) {
      p.dx += platform::Rnd(-100.0f, 100.0f);
      p.dy += platform::Rnd(-100.0f, 100.0f);
    }
    const float div = p.vel * f;
    p.x += (p.dx - p.x) / div;
    p.y += (p.dy - p.y) / div;
    p.alfa += (p.dalfa - p.alfa) / div;
  }
  return 0;
}

namespace {
// One speck's tremble: its scale and a pixel of jitter each way, in this order.
struct Temblor {
  float s;
  int jx, jy;
};
Temblor Tiembla() {
  const float s = platform::Rnd(0.3f, 0.5f);
  const int jx = platform::Rand(-1, 1);
  const int jy = platform::Rand(-1, 1);
  return {s, jx, jy};
}
}  // namespace

int tplacton::sorteaTemblor() {
  for (std::size_t i = 0; i < lista().size(); ++i) Tiembla();
  return 0;
}

int tplacton::dibuja() {
  // Stamps of one picture go to the driver in one call: one call per speck
  // cost more than the 2048 specks' pixels.
  static auto* sellos = new std::vector<platform::ImageStamp>();
  corvane::TOverlay2D::BeginOverlay2D();
  Estado2D(platform::ALPHABLEND, 0, 0, 0, 1.0f);
  const platform::ImageRef* imagen = nullptr;
  const auto vuelca = [&] {
    if (imagen) platform::DrawImages(*imagen, *sellos, 0);
    sellos->clear();
  };
  for (const tplacton& p : lista()) {
    const auto [s, jx, jy] = Tiembla();
    if (!p.img) continue;
    if (imagen && *imagen != p.img) vuelca();
    imagen = &p.img;
    sellos->push_back({p.x + static_cast<float>(jx), p.y + static_cast<float>(jy), s, p.alfa});
  }
  vuelca();
  corvane::TOverlay2D::EndOverlay2D();
  return 0;
}

int tplacton::destruirTodo() {
  lista().clear();
  g_columnas = 0;
  g_filas = 0;
  return 0;
}

}  // namespace ostrovar
