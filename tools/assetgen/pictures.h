// Every picture of the data set, built in memory and then written by format.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace assetgen {

enum class PicFormat { kPngRgb, kPngRgba, kJpeg, kBmp };

struct Picture {
  std::string path;  // relative to the data directory, e.g. "bg/bg1.png"
  Image image;
  PicFormat format;
};

std::vector<Picture> MakeBackgrounds();      // bg/*.png, bg/bg00.jpg
std::vector<Picture> MakeOverlayPictures();  // logo, sun, loading, closing, shout, formations
std::vector<Picture> MakeTexturePictures();  // fire, confetti, noise, TV, sphere maps, ramp
std::vector<Picture> MakeTextPictures();     // textos/textoGN.png

// Writes one picture under data_dir; false after a message naming the file.
bool WritePicture(const std::string& data_dir, const Picture& pic);

// Light dithering noise (+-amount in 0..1 units) so gradients do not band.
void Dither(Image& img, unsigned seed, float amount);
// The logo (320 x 240, shown at scale 2 from the top-left corner), and the
// part of the screen the texts keep clear of: its ink doubled, grown by
// 12 px for the strips' 2 px jitter, their 10 px wave and the filter.
Image Logo();
Box LogoZone();
// The night island of the opening card, shared with the loading picture.
Image IslandBackdrop();

}  // namespace assetgen
