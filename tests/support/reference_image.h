// Whole frames checked against small reference pictures kept in the source
// tree: the frame is scaled down to kRefW x kRefH (a pixel stands for a 4 x 4
// block of a 640 x 480 frame) and compared region by region and in overall
// brightness, so antialiasing and rasteriser rounding pass while a missing
// object, a wrong colour or a darker frame do not.
#pragma once

#include <string>

#include "platform/pixmap.h"

namespace testsupport {

constexpr int kRefW = 160, kRefH = 120;
// Every 4 x 4 window of the scaled frame (16 x 16 screen pixels, at every
// 4-pixel step) may differ by this mean absolute difference, 0..255 ...
constexpr double kRegionTolerance = 16.0;
// ... and the whole frame's brightness by this fraction.
constexpr double kBrightnessTolerance = 0.04;

// Mean of red, green and blue at (x, y) of an RGBA map.
double Luma(const platform::Pixmap& m, int x, int y);

// Empty when `got` matches `ref` (both kRefW x kRefH RGBA), else why not.
std::string Mismatch(const platform::Pixmap& got, const platform::Pixmap& ref,
                     double region_tolerance = kRegionTolerance);

// OSTROVAR_UPDATE_REFERENCE=1 rewrites the references instead of comparing;
// unset or 0 compares; any other value fails the running test.
bool UpdateReferences();

// Scales the PNG frame at `frame_path` down and compares it with the
// reference PNG at `ref_path` (or writes it there when UpdateReferences()),
// each region within `region_tolerance`. Empty when they match, else what is wrong.
std::string CheckAgainstReference(const std::string& frame_path, const std::string& ref_path,
                                  double region_tolerance = kRegionTolerance);

}  // namespace testsupport
