// Music player: stretch playback and the frame-unit position.
#include "demo/tmusic.h"

#include "platform/log.h"

namespace ostrovar {

namespace {
// 100/3 ms (one frame unit) and 44.1 (frames per ms at 44 100 Hz), as floats.
constexpr float kMsPorFrame = 33.333332f;
constexpr float kFramesPorMs = 44.1f;
}  // namespace

std::unique_ptr<tmusic> tmusic::Load(const std::string& path) {
  // The decoder names the file when it cannot open or decode it.
  platform::AudioSampleRef s = platform::AudioSample::Load(path);
  if (!s) return nullptr;
  if (s->length() <= 0) {
    platform::ErrorMessage(path + ": soundtrack has no samples");
    return nullptr;
  }
  return std::make_unique<tmusic>(std::move(s));
}

float tmusic::FrameAt(float t, int hertz) {
  return t * kMsPorFrame / 1000.0f * static_cast<float>(hertz);
}

float tmusic::PositionOf(std::int64_t played, float inicio) {
  return static_cast<float>(played) / kFramesPorMs / kMsPorFrame + inicio;
}

int tmusic::Play(float inicio, float final, float volumen) {
  const auto largo = static_cast<float>(sample->length());
  float s = FrameAt(inicio, sample->hertz());
  if (s > largo) platform::ExitProcess(0);
  // A negative start would view bytes before the soundtrack: the stretch
  // starts at its beginning, and so does the clock, or every cue would come
  // late by the part that is not there.
  if (s < 0.0f) s = 0.0f;
  in = inicio < 0.0f ? 0.0f : inicio;
  // The view starts on a whole sample frame: a byte offset inside a frame
  // would read every sample across two (full-scale noise for 16-bit sound).
  const auto primero = static_cast<std::int64_t>(s);
  const std::int64_t offset = primero * platform::BytesPerSampleFrame(sample->format());
  float e = FrameAt(final, sample->hertz());
  if (e == 0.0f || e > largo) e = largo;
  // An end before the start plays nothing rather than a negative length.
  const std::int64_t frames = e > s ? static_cast<std::int64_t>(e - s) : 0;
  platform::AudioSampleRef tramo = platform::AudioSample::CreateStatic(
      sample, offset, frames, sample->hertz(), sample->format());
  canal = platform::PlaySound(platform::CreateSound(tramo, false));
  platform::SetChannelVolume(canal, volumen);
  estado = 1;
  return 0;
}

float tmusic::position() const {
  if (estado != 1) return 0.0f;
  return PositionOf(platform::ChannelPlayed(canal), in);
}

int tmusic::stop() {
  if (canal) platform::StopChannel(canal);
  estado = 0;
  return 0;
}

int tmusic::GetLength() const {
  return static_cast<int>(static_cast<double>(sample->length()) / sample->hertz() * 1000.0);
}

}  // namespace ostrovar
