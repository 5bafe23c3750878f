// Opens the engine's display in a window, renders one empty frame and exits;
// exit status 1 when no display could be opened.
#include <corvane.h>
#include <platform/display.h>

#include <cstdio>

int main() {
  corvane::Graphics3D(640, 480, 0, 2, 60);
  if (!platform::DisplayIsOpen()) {
    std::printf("consumer: no display\n");
    return 1;
  }
  corvane::RenderWorld();
  corvane::BeginOverlay2D();
  corvane::EndOverlay2D();
  std::printf("consumer: display opened\n");
  return 0;
}
