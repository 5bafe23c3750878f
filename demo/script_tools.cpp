// The checker's view of the show and the --check command.
#include "demo/script_tools.h"

#include "demo/assets.h"
#include "demo/data_folder.h"
#include "platform/files.h"
#include "platform/log.h"

namespace ostrovar {

ScriptContext ShowScriptContext(const tmusic* music) {
  ScriptContext c;
  // `music_end` stays at -1, so cues are not checked against it, when there is no music or it has
  // no sample. Otherwise the sample's length is converted to frame units.
  if (music && music->sample) c.music_end = tmusic::PositionOf(music->sample->length(), 0.0f);
  c.text_slot = TextSlotHasPicture;
  return c;
}

bool CheckScriptFile(const std::string& path, const std::string& shown,
                     const ScriptContext& context, std::vector<std::uint8_t>& bytes,
                     ScriptReport& report, const std::function<void(const std::string&)>& out) {
  // Cleared first so that content from an earlier call is not kept.
  bytes.clear();
  // Folders and other non-files are turned away before any read is tried.
  if (platform::FileType(path) != platform::FILETYPE_FILE ||
      !platform::ReadFileBytes(path, bytes)) {
    platform::ErrorMessage(shown + ": the sync script cannot be read");
    return false;
  }
  report = CheckScript(bytes, context);
  // Problems go out in report order; the summary line is left to the caller.
  for (const ScriptProblem& p : report.problems) out(FormatProblem(shown, p));
  return true;
}

std::string ProblemCount(const ScriptReport& report) {
  // Example: 1 error and 2 warnings give "1 error, 2 warnings"; 0 and 0 give "0 errors, 0
  // warnings".
  const int e = report.errors(), w = report.warnings();
  return std::to_string(e) + (e == 1 ? " error, " : " errors, ") + std::to_string(w) +
         (w == 1 ? " warning" : " warnings");
}

int CheckCommand(const std::string& script) {
  // An empty argument leaves `path` empty, so the show's own script is looked for through FindData
  // below.
  std::string path = script.empty() ? "" : FromStartFolder(script);
  // The soundtrack is the one of the data folder the script lives in, or
  // else the show's, which it will play with.
  const std::string beside = platform::ExtractDir(path) + "/music.ogg";
  std::string music_path =
      !path.empty() && platform::FileType(beside) == platform::FILETYPE_FILE ? beside : "";
  // A named script with no soundtrack beside it still gets checked when no data folder is found,
  // only without the music's end.
  if (path.empty() || music_path.empty()) {
    if (FindData()) {
      // These paths are built from the current folder once FindData has succeeded.
      if (path.empty()) path = platform::CurrentDir() + "/" + kShowScript;
      if (music_path.empty()) music_path = platform::CurrentDir() + "/data/music.ogg";
    } else if (path.empty()) {
      return 1;
    }
  }
  const std::string shown = ShownPath(path);
  std::unique_ptr<tmusic> music;
  // An empty or missing music path leaves `music` null.
  if (platform::FileType(music_path) == platform::FILETYPE_FILE) music = tmusic::Load(music_path);
  if (!music)
    platform::Print(shown +
                    ": no soundtrack found: cue times are not checked against the end "
                    "of the music");
  std::vector<std::uint8_t> bytes;
  ScriptReport report;
  if (!CheckScriptFile(path, shown, ShowScriptContext(music.get()), bytes, report, platform::Print))
    return 1;
  platform::Print(shown + ": " + ProblemCount(report));
  // Warnings never change the exit status.
  return report.errors() > 0 ? 1 : 0;
}

}  // namespace ostrovar
