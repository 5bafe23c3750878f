// --watch: the script file read every half second, checked when it changed,
// the show restarted with it when it is sound.
#include "demo/script_watch.h"

#include "demo/script_tools.h"
#include "demo/seek.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"

namespace ostrovar {

// `seen_` starts as the script the show already runs, so an unchanged file never causes a restart.
ScriptWatch::ScriptWatch(std::string path, std::string shown, std::vector<std::uint8_t> script)
    : path_(std::move(path)), shown_(std::move(shown)), seen_(std::move(script)) {}

bool ScriptWatch::Poll(Production& p, Timeline* timeline) {
  // The file is read on every 15th call; calls 1 to 14 of each round return false.
  if (++frames_ < kEveryFrames) return false;
  frames_ = 0;
  return CheckNow(p, timeline);
}

bool ScriptWatch::CheckNow(Production& p, Timeline* timeline) {
  std::vector<std::uint8_t> now;
  // Missing for a moment (an editor replacing it): looked at again later.
  if (platform::FileType(path_) != platform::FILETYPE_FILE || !platform::ReadFileBytes(path_, now))
    return false;
  if (now == seen_) return false;
  // Stored before checking, so an edit with errors is reported once and not again until the file
  // changes.
  seen_ = now;
  const ScriptReport report = CheckScript(now, ShowScriptContext(p.music.get()));
  for (const ScriptProblem& problem : report.problems)
    platform::ErrorMessage(FormatProblem(shown_, problem));
  if (report.errors() > 0) {
    platform::ErrorMessage("ostrovar: " + shown_ + " changed: " + ProblemCount(report) +
                           "; the show goes on with the script it has");
    return false;
  }
  // The position is taken before the rebuild replaces the production's music.
  const float position = p.music->position();
  // Read before the clock is forced virtual, so only a run that was on the real clock goes back to
  // it after the seek.
  const bool live = !platform::VirtualClock();
  platform::SetVirtualClock(true);
  if (!RebuildProduction(p, std::move(now), shown_)) {
    platform::ErrorMessage("ostrovar: the show's data could not be loaded again");
    // A failed rebuild leaves no usable production, so the process ends.
    platform::ExitProcess(1);
  }
  if (timeline) {
    // `now` was moved into the rebuild; `seen_` holds the same bytes for the timeline's tempo.
    timeline->ReadTempo(seen_);
    timeline->Reset();
  }
  const SeekResult r = StartAt(p, position, live, timeline);
  platform::ErrorMessage("ostrovar: " + shown_ + " changed (" + ProblemCount(report) +
                         "): restarted " +
                         SeekSummary(r, position, ShowScriptContext(p.music.get()).music_end));
  return true;
}

}  // namespace ostrovar
