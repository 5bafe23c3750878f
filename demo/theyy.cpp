// The shout picture's fade and draw.
#include "demo/theyy.h"

#include "demo/pinta2d.h"

namespace ostrovar {

theyy theyy::crea(const std::string& path) {
  theyy h;
  h.img = platform::LoadImage(path);
  platform::UploadImage(h.img);  // no decoded copy kept beside the texture
  return h;
}

int theyy::activa() {
  alfa = 1.0f;
  return 0;
}

int theyy::actualiza(float /*x*/) {
  if (alfa > 0.0f) alfa -= 0.05f;
  return 0;
}

int theyy::pinta() const {
  // Faded out (the usual case): at opacity 0 the picture changes no pixel,
  // and its ink would still cost most of a full-screen fill every frame.
  if (!img || alfa <= 0.0f) return 0;
  Estado2D(platform::ALPHABLEND, 255, 255, 255, alfa);
  platform::DrawImage(img, 0.0f, 0.0f, 0);
  return 0;
}

}  // namespace ostrovar
