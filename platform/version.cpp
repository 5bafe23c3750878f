namespace platform {
const char* PlatformName() {
  return "SDL2";
}
}  // namespace platform
