// Sync-script reader: line classification, marker trace and PLAY's jump.
#include "demo/teventscript.h"

#include "platform/log.h"
#include "platform/text.h"

namespace ostrovar {

namespace {
// Returned by reference for tokens past the end of a line, so it has to outlive every call.
const std::string kVacio;

const std::string& Tok(const std::vector<std::string>& t, std::size_t i) {
  return i < t.size() ? t[i] : kVacio;
}
}  // namespace

std::unique_ptr<teventscript> teventscript::crea(const std::string& path) {
  std::unique_ptr<platform::Stream> s = platform::Stream::Open(path);
  if (!s) {
    platform::ErrorMessage(path + ": sync script cannot be opened");
    return nullptr;
  }
  return std::make_unique<teventscript>(std::move(s));
}

const std::string& teventscript::token(std::size_t i) const {
  return Tok(instruccion, i);
}

std::string teventscript::donde() const {
  return file->name() + ":" + std::to_string(linea) + ": ";
}

// Each read is counted, so `leidas_` is the 1-based number of the line just read.
std::string teventscript::siguienteLinea() {
  ++leidas_;
  return file->ReadLine();
}

int teventscript::termina(const std::string& motivo) {
  // Only the first ending is reported. Later calls stay silent but still clear the instruction and
  // keep `fin` at 1.
  if (fin == 0) platform::ErrorMessage(file->name() + ": " + motivo);
  instruccion.clear();
  fin = 1;
  return 0;
}

int teventscript::interpreta() {
  for (;;) {
    if (file->Eof()) return termina("script ends without STOP");
    std::vector<std::string> t = platform::SplitString(siguienteLinea(), " ");
    linea = leidas_;
    const std::string& clave = Tok(t, 0);
    if (clave == "#") {
      platform::Print(">>>>>>> " + Tok(t, 1));
    } else if (clave == "PLAY") {
      // Skip everything up to this PLAY's own marker; its value is the start.
      for (;;) {
        if (file->Eof())
          return termina("PLAY " + Tok(t, 1) + " has no marker \"# " + Tok(t, 1) + "\"");
        std::vector<std::string> m = platform::SplitString(siguienteLinea(), " ");
        // A marker is a "#" line whose second token equals the PLAY's name. A PLAY with no name
        // matches the first "#" line that has none.
        if (Tok(m, 0) == "#" && Tok(m, 1) == Tok(t, 1)) {
          linea = leidas_;
          platform::Print(">>>>>>> " + Tok(m, 1));
          // A bare "PLAY" has no slot 1, so one is made. The marker's third token then replaces
          // the name: "PLAY intro" with "# intro 1200" becomes {"PLAY", "1200"}.
          if (t.size() < 2) t.resize(2);
          t[1] = Tok(m, 2);
          break;
        }
      }
      instruccion = std::move(t);
      return 0;
    } else if (clave == "EVENT" || clave == "STOP") {
      instruccion = std::move(t);
      return 0;
    }
    // "//" comments and anything else: next line.
  }
}

}  // namespace ostrovar
