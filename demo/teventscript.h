// teventscript: the sync-script reader. It reads "data/sincro.script" one
// instruction at a time (PLAY, EVENT or STOP), skipping comments and unknown
// lines, tracing markers, and jumping a PLAY to its named marker. It also holds
// the current scene and camera-move numbers that steer the per-scene behaviour.
//
// Lines are split at every single space (two spaces give an empty token);
// a token past the end of the line reads as an empty string.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

namespace ostrovar {

class teventscript {
 public:
  std::unique_ptr<platform::Stream> file;  // kept open for the whole run
  std::vector<std::string> instruccion;    // current instruction's tokens; empty before a read
  int escena = 0;                          // current scene number, set by the "scene" event
  int camara = 0;  // current camera-move number, set by "cam", reset by "scene"
  int fin = 0;     // 1 once STOP has been acted on, or the file has ended
  int linea = 0;   // 1-based line of the current instruction (a PLAY: its marker's line)

  explicit teventscript(std::unique_ptr<platform::Stream> f) : file(std::move(f)) {}

  // Opens `path`. Null, with a message naming the file, when it cannot be read.
  static std::unique_ptr<teventscript> crea(const std::string& path);

  // Reads up to the next instruction and makes it current. At the end of the
  // file (or a PLAY whose marker never comes) the script ends: `fin` = 1 and
  // `instruccion` is empty, as a STOP without a fade.
  int interpreta();

  // Token i of the current instruction; "" past its end.
  const std::string& token(std::size_t i) const;
  // "FILE:LINE: " for messages about the current instruction.
  std::string donde() const;

 private:
  int termina(const std::string& motivo);
  std::string siguienteLinea();  // reads one line and counts it
  int leidas_ = 0;               // lines read so far
};

}  // namespace ostrovar
