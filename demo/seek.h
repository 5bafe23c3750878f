// Seeking (--from, and --watch's restart): the show's frames before a point
// in the music are computed on the virtual clock without being drawn, shown
// or waited for, so the show then goes on from that frame with exactly the
// state a full run has there. A few frames just before the point are drawn
// (not shown), since the cube map's backdrop is the previous frame's picture.
//
// Each skipped frame runs the frame loop's steps 1 to 5 (script, updates,
// scene update without its cube-map render, turns, morphs), draws the random
// numbers its drawing would have drawn, counts itself in the frame timer and
// moves the virtual clock on by 1/30 s.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo/produccion.h"
#include "demo/script_check.h"
#include "demo/timeline.h"

namespace ostrovar {

// --from's value as a music position in frame units: the value of a marker
// of `report`, or SECONDS, or M:SS (seconds may have a fraction), or frame
// units as the script writes them followed by "f" (6105f). False, with
// `error` saying why, for anything else or a negative time.
bool ResolveFrom(const std::string& value, const ScriptReport& report, float& position,
                 std::string& error);

// "M:SS.ss" for a music position in frame units.
std::string MusicClock(float position);

// The loading sequence (start-up steps 6 to 9) computed without drawing or
// waiting: the frame timer, the fade, the scene-6 phases and the first
// instruction end as the shown sequence leaves them.
void SkipLoading(Production& p);

struct SeekResult {
  long long frames = 0;   // show frames computed
  bool reached = false;   // false: the music stopped (or never started) before the target
  float position = 0.0f;  // music position where it stopped
};

// Runs show frames until the music position reaches `target` (frame units):
// the next frame is the first whose script step sees a position at or past
// it. The trace of the skipped frames goes nowhere. Needs the virtual clock.
// `timeline` (if any) sees every frame, so it knows the last cue.
SeekResult SeekTo(Production& p, float target, Timeline* timeline = nullptr);

// The show from `target` on: the loading sequence and the frames before the
// target skipped on the virtual clock. A run that plays on the real clock
// (`live`) goes back to it afterwards (ContinueOnTheRealClock).
SeekResult StartAt(Production& p, float target, bool live, Timeline* timeline = nullptr);

// After a seek on a run that plays on the real clock: the real clock again,
// the frame timer's window restarted, and the music (if it plays) started
// for real at the position the seek left it at.
void ContinueOnTheRealClock(Production& p);

// A fresh production for a restart: every scene object and effect freed and
// built again from the data as at start-up (the random generator reseeded
// as a new process has it), keeping the decoded soundtrack; the sync script
// read from `script` (named `script_name`). False when the data could not be
// loaded again (each failure reported).
bool RebuildProduction(Production& p, std::vector<std::uint8_t> script,
                       const std::string& script_name);

// A report line for a seek: where it went, or why it stopped short (the
// music, `music_end` frame units long, ended before the target).
std::string SeekSummary(const SeekResult& r, float target, float music_end);

}  // namespace ostrovar
