// Opens the engine's display in a window, renders one empty frame and exits.
#include <corvane.h>

#include <cstdio>

int main() {
  corvane::Graphics3D(640, 480, 0, 2, 60);
  corvane::RenderWorld();
  corvane::BeginOverlay2D();
  corvane::EndOverlay2D();
  std::printf("consumer: display opened\n");
  return 0;
}
