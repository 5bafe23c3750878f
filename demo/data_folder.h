// Where the show finds its data, and how it names files in messages: by the
// path the user would type from the folder the program was started in (so
// "build/bin/data/sincro.script", not "data/sincro.script" after the show has
// moved to the folder holding its data).
#pragma once

#include <string>

namespace ostrovar {

// Notes the folder the program starts in. First thing in main, before
// anything changes the current folder.
void NoteStartFolder();
// A path given on the command line, absolute (relative ones against the
// start folder).
std::string FromStartFolder(const std::string& path);
// A path (absolute, or relative to the current folder) as messages name it:
// relative to the start folder when it lies inside it, else absolute.
std::string ShownPath(const std::string& path);

// Makes the folder holding "data" current: the current folder, the program's
// own folder (the build's bin), or the installed share/ostrovar beside the
// program's bin. False, with a message naming where it looked, when none has it.
bool FindData();

}  // namespace ostrovar
