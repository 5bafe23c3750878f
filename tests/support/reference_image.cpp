/*
 * Checks rendered frames against small stored pictures. The frame is loaded, turned to RGBA and
 * scaled to kRefW x kRefH, then compared on overall brightness first and on overlapping 4 x 4
 * windows next. The first failure becomes a message; an environment switch writes the scaled frame
 * as the new reference instead.
 */
#include "support/reference_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace testsupport {

double Luma(const platform::Pixmap& m, int x, int y) {
  const std::uint8_t* p = m.PixelPtr(x, y);
  // Alpha is left out; only the first three bytes of the RGBA pixel are averaged.
  return (p[0] + p[1] + p[2]) / 3.0;
}

std::string Mismatch(const platform::Pixmap& got, const platform::Pixmap& ref,
                     double region_tolerance) {
  double sum_got = 0, sum_ref = 0;
  for (int y = 0; y < kRefH; ++y)
    for (int x = 0; x < kRefW; ++x) sum_got += Luma(got, x, y), sum_ref += Luma(ref, x, y);
  // Adding 1 a pixel to both sums keeps the ratio defined when the reference is black. If the
  // reference has luma 10 everywhere and the frame 9.5, the ratio is 10.5 / 11 = 0.955, which
  // fails the 0.04 limit.
  const double ratio = (sum_got + kRefW * kRefH) / (sum_ref + kRefW * kRefH);  // +1 a pixel: black
  if (std::abs(ratio - 1.0) > kBrightnessTolerance)
    return "brightness " + std::to_string(ratio) + " of the reference's";
  // Windows step one scaled pixel and overlap, so 157 x 117 windows cover a 160 x 120 image.
  for (int y = 0; y + 4 <= kRefH; ++y)
    for (int x = 0; x + 4 <= kRefW; ++x) {
      double d = 0;
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
          for (int c = 0; c < 3; ++c)
            d += std::abs(got.PixelPtr(x + i, y + j)[c] - ref.PixelPtr(x + i, y + j)[c]);
      // 48 is 16 pixels times 3 channels, so d is the mean absolute difference of one channel
      // value.
      d /= 48.0;
      if (d > region_tolerance)
        return "the 16 x 16 block at screen (" + std::to_string(4 * x) + ", " +
               std::to_string(4 * y) + ") differs by " + std::to_string(d);
    }
  return "";
}

bool UpdateReferences() {
  const char* v = std::getenv("OSTROVAR_UPDATE_REFERENCE");
  if (v == nullptr || std::string(v) == "0") return false;
  if (std::string(v) == "1") return true;
  ADD_FAILURE() << "OSTROVAR_UPDATE_REFERENCE must be 1 (rewrite) or 0 (compare), not \"" << v
                << "\"";
  return false;
}

std::string CheckAgainstReference(const std::string& frame_path, const std::string& ref_path,
                                  double region_tolerance) {
  platform::PixmapRef frame = platform::Pixmap::Load(frame_path);
  if (!frame) return "no frame " + frame_path;
  // The frame is converted to RGBA before scaling, so Mismatch reads channels in the order it
  // expects.
  platform::PixmapRef small = frame->Convert(platform::PF_RGBA8888)->Resize(kRefW, kRefH);
  // In update mode nothing is compared; success gives an empty result, just as a match does.
  if (UpdateReferences()) return small->SavePNG(ref_path) ? "" : "cannot write " + ref_path;
  platform::PixmapRef ref = platform::Pixmap::Load(ref_path);
  if (!ref) return "no reference " + ref_path;
  ref = ref->Convert(platform::PF_RGBA8888);
  // Mismatch reads kRefW x kRefH pixels from both pictures, so a reference of any other size is
  // refused first.
  if (ref->width() != kRefW || ref->height() != kRefH) return ref_path + " is not 160 x 120";
  const std::string why = Mismatch(*small, *ref, region_tolerance);
  return why.empty() ? "" : frame_path + " against " + ref_path + ": " + why;
}

}  // namespace testsupport
