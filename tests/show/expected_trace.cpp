// Expected trace of a script: the reader's walk over the lines, with every
// EVENT eventually due (the show runs until the STOP).
#include "show/expected_trace.h"

#include <sstream>

namespace showtest {

namespace {

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> t;
  std::size_t start = 0;
  for (;;) {
    const std::size_t sp = line.find(' ', start);
    t.push_back(line.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
    if (sp == std::string::npos) return t;
    start = sp + 1;
  }
}

std::string Tok(const std::vector<std::string>& t, std::size_t i) {
  return i < t.size() ? t[i] : "";
}

std::string EventTrace(const std::vector<std::string>& t) {
  const std::string name = Tok(t, 2), arg = Tok(t, 3);
  if (name == "scene") return "change scene " + arg;
  if (name == "flash") return "FLASH!";
  if (name == "fadein" || name == "fadeout") return name;
  if (name == "texto") return arg;
  if (name == "cam") return "CAMARA " + arg;
  if (name == "heyy" || name == "imgheyy") return "HEEYYY!!!!";
  if (name == "clap") return "CLAP!!!!";
  return "";  // ponfin, placton, change and unknown names are silent
}

}  // namespace

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> ExpectedTrace(const std::string& script) {
  const std::vector<std::string> lines = Lines(script);
  std::vector<std::string> out;
  std::size_t next = 0;
  // Reads up to the next PLAY, EVENT or STOP; empty at the end of the file.
  auto read_instruction = [&]() -> std::vector<std::string> {
    while (next < lines.size()) {
      std::vector<std::string> t = Tokens(lines[next++]);
      if (t[0] == "#") {
        out.push_back(">>>>>>> " + Tok(t, 1));
      } else if (t[0] == "PLAY") {
        while (next < lines.size()) {
          std::vector<std::string> m = Tokens(lines[next++]);
          if (m[0] == "#" && Tok(m, 1) == Tok(t, 1)) {
            out.push_back(">>>>>>> " + Tok(m, 1));
            return {"PLAY", Tok(m, 2)};
          }
        }
        return {};
      } else if (t[0] == "EVENT" || t[0] == "STOP") {
        return t;
      }
    }
    return {};
  };
  std::vector<std::string> cur = read_instruction();
  while (!cur.empty()) {
    if (cur[0] == "STOP") {
      out.push_back("STOP");
      break;
    }
    if (cur[0] == "EVENT") {
      const std::string trace = EventTrace(cur);
      if (!trace.empty()) out.push_back(trace);
      cur = read_instruction();
    } else {  // PLAY: the music starts, then the next instruction's time
      cur = read_instruction();
      out.push_back(Tok(cur, 1));
    }
  }
  return out;
}

}  // namespace showtest
