// --watch: notices when the sync script changes on disk, checks the new
// version, reports its problems, and when it has no errors restarts the show
// with it at the current music position (through the seek). An edit with
// errors leaves the running show alone; so does a file that is briefly
// missing or half written (it is looked at again on its next change).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo/produccion.h"
#include "demo/timeline.h"

namespace ostrovar {

class ScriptWatch {
 public:
  // How often the file is read (a script is a few kilobytes): every this
  // many frames, half a second.
  static constexpr int kEveryFrames = 15;

  // Watches `path` (named `shown` in messages), whose current content
  // `script` is what the show runs.
  ScriptWatch(std::string path, std::string shown, std::vector<std::uint8_t> script);

  // After every shown frame: every kEveryFrames frames, looks at the file;
  // when its content has changed, checks it (problems on the error channel
  // as FILE:LINE: message) and, without errors, restarts `p` with it at the
  // music position. True when it restarted. `timeline` (if any) starts over
  // with the new script.
  bool Poll(Production& p, Timeline* timeline);

  // The same without waiting for the frame count (tests).
  bool CheckNow(Production& p, Timeline* timeline);

 private:
  std::string path_, shown_;
  std::vector<std::uint8_t> seen_;  // the content last looked at
  int frames_ = 0;
};

}  // namespace ostrovar
