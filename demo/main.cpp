// Entry point of the show: reads the options, then hands over to the entry
// routine, which ends the process itself.
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "demo/data_folder.h"
#include "demo/event_reference.h"
#include "demo/options.h"
#include "demo/script_tools.h"
#include "demo/show.h"

int main(int argc, char** argv) {
  // One heap for every thread. The picture and soundtrack decoders and the GL
  // driver's threads would each get an arena of their own, whose free blocks
  // no other thread reuses: a few MiB more resident at the show's peak.
  mallopt(M_ARENA_MAX, 1);
  ostrovar::NoteStartFolder();
  const std::string program = argc > 0 ? argv[0] : "ostrovar";
  ostrovar::Options options;
  std::string error;
  switch (ostrovar::ParseOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
                                 options, error)) {
    case ostrovar::ParseResult::kHelp:
      std::fputs(ostrovar::Usage(program).c_str(), stdout);
      return 0;
    case ostrovar::ParseResult::kError:
      std::fprintf(stderr, "%s: %s\nRun with --help for the options.\n", program.c_str(),
                   error.c_str());
      return 2;
    case ostrovar::ParseResult::kRun:
      break;
  }
  if (options.events) {
    std::fputs(ostrovar::EventReferenceText().c_str(), stdout);
    return 0;
  }
  if (options.check) return ostrovar::CheckCommand(options.script);
  ostrovar::PlayShow(options);
}
