// Event dispatch table and the scene set-ups. The set-ups are differential:
// they touch only the objects they name, so what a scene shows depends on the
// scenes before it.
#include "demo/dispatch.h"

#include "demo/tconfetis.h"
#include "demo/tfuegos.h"
#include "demo/tplacton.h"
#include "engine/corvane.h"
#include "platform/log.h"
#include "platform/text.h"

namespace ostrovar {

namespace {

using corvane::TEntity;

// Null entities are skipped here and in every helper below, so a set-up can name an object that
// failed to load without a crash.
void Ver(TEntity* e) {
  if (e) corvane::ShowEntity(e);
}
void Ocultar(TEntity* e) {
  if (e) corvane::HideEntity(e);
}
// Applies the single-entity form to each entity in list order; a null entry is skipped like any
// other.
void Ver(std::initializer_list<TEntity*> es) {
  for (TEntity* e : es) Ver(e);
}
void Ocultar(std::initializer_list<TEntity*> es) {
  for (TEntity* e : es) Ocultar(e);
}
void Pon(TEntity* e, float x, float y, float z) {
  if (e) corvane::PositionEntity(e, x, y, z, 0);
}
void Gira(TEntity* e, float pitch, float yaw, float roll) {
  if (e) corvane::RotateEntity(e, pitch, yaw, roll, 0);
}

// Four rings are assumed (indices 0 to 3). With (0, 0) only ring 0 shows, and with (0, -1) no
// index passes, so all four are hidden.
void TeleVisibles(Production& p, int desde, int hasta) {  // rings [desde, hasta] shown, rest hidden
  for (int i = 0; i < 4; ++i) {
    corvane::TMesh* tv = p.a.tvs[static_cast<std::size_t>(i)];
    if (i >= desde && i <= hasta)
      Ver(tv);
    else
      Ocultar(tv);
  }
}

// Each of the four characters gets the same animation call; scene 9's set-up later overrides it
// with its rest-pose call.
void Bailan(Production& p) {
  for (tcartoonMesh& c : p.a.bixos) c.ponanimacion(2, 3, 7.5f, 0.0f, 1);
}

// The ball at `y` with rotation and scale reset, shown or not.
void BolaEn(Production& p, float y, bool visible) {
  TEntity* bola = p.a.bola;
  if (visible)
    Ver(bola);
  else
    Ocultar(bola);
  // Position, rotation and scale are all reset, which undoes whatever the per-frame turn of the
  // ball in ShowFrame has added since the last set-up.
  Pon(bola, 0.0f, y, 0.0f);
  Gira(bola, 0.0f, 0.0f, 0.0f);
  if (bola) corvane::ScaleEntity(bola, 1.0f, 1.0f, 1.0f, 0);
}

// Character 0 alone in the middle, detached from the crown; the others hidden.
void SoloBixo(Production& p) {
  TEntity* b0 = p.a.bixos[0].obj;
  Ver(b0);
  // Detached before it is placed. The placement that follows is then no longer taken relative to
  // the crown, which keeps turning every frame.
  if (b0) corvane::EntityParent(b0, nullptr, 1);
  Gira(b0, 0.0f, 0.0f, 0.0f);
  Pon(b0, 0.0f, 0.75f, 0.0f);
  // Characters 1 to 3 are only hidden, so they stay parented to the crown if a ring placed them
  // there.
  for (int i = 1; i < 4; ++i) Ocultar(p.a.bixos[static_cast<std::size_t>(i)].obj);
}

// A missing token reads as an empty string, which parses to 0.
float Num(const teventscript& s, std::size_t i) {
  return platform::ParseFloat(s.token(i));
}

}  // namespace

void PlaceRing(Production& p, Ring como) {
  // Four spots at distance 4 on the x and z axes, at height 0.75. Their order matches the
  // character index.
  static constexpr float kPos[4][3] = {
      {4, 0.75f, 0}, {-4, 0.75f, 0}, {0, 0.75f, 4}, {0, 0.75f, -4}};
  // The row is chosen by the Ring value, so the enum order (in, out, ahead) must match the row
  // order. Character 0 at (4, 0.75, 0) gets yaw -90 facing in, 90 facing out and 0 ahead; each
  // facing-out yaw is its facing-in yaw turned by 180.
  static constexpr float kYaw[3][4] = {{-90, 90, 0, 180}, {90, -90, 180, 0}, {0, 0, 0, 0}};
  Gira(p.a.corona, 0.0f, 0.0f, 0.0f);
  const auto fila = static_cast<std::size_t>(como);
  for (std::size_t i = 0; i < 4; ++i) {
    TEntity* b = p.a.bixos[i].obj;
    if (!b) continue;
    corvane::ShowEntity(b);
    // The crown is unturned at the origin now: local and world agree.
    Pon(b, kPos[i][0], kPos[i][1], kPos[i][2]);
    Gira(b, 0.0f, kYaw[fila][i], 0.0f);
    // Parenting comes after placing, and the 1 keeps the world transform just set, so the
    // character then turns with the crown.
    corvane::EntityParent(b, p.a.corona, 1);
  }
}

void SetUpScene(Production& p, int n) {
  Assets& a = p.a;
  switch (n) {
    case 1:
      // Only character 0 is set; the other three keep whatever the previous scene left them in.
      Ver(a.bixos[0].obj);
      Pon(a.bixos[0].obj, 0.0f, 0.75f, 0.0f);
      Gira(a.bixos[0].obj, 0.0f, 0.0f, 0.0f);
      Ver(a.escenario);
      Ocultar(a.bola);
      Ver(a.podium);
      break;
    case 2:
      Ocultar(a.bola);
      // The ball is parked hidden at height 10; a later scene shows it again where it needs it.
      Pon(a.bola, 0.0f, 10.0f, 0.0f);
      Ver(a.podium);
      PlaceRing(p, Ring::kFacingIn);
      Bailan(p);
      Ver({a.escenario, a.corona});
      TeleVisibles(p, 0, 3);
      break;
    case 3:
      PlaceRing(p, Ring::kFacingOut);
      Ver({a.bola, a.escenario, a.corona});
      TeleVisibles(p, 0, 0);
      break;
    case 4:
      PlaceRing(p, Ring::kFacingOut);
      Ocultar(a.bola);
      Ver({a.escenario, a.corona});
      // (0, -1) hides every ring.
      TeleVisibles(p, 0, -1);
      Bailan(p);
      break;
    case 5:
      Ocultar(a.bola);
      Ver({a.escenario, a.podium, a.corona});
      // The crown is unturned before character 0 is detached from it, so the crown's own turn does
      // not skew its pose.
      Gira(a.corona, 0.0f, 0.0f, 0.0f);
      TeleVisibles(p, 0, 3);
      SoloBixo(p);
      break;
    case 6:
      // Scene 6 clears the confetti and hides the stage, podium, crown, TVs and all characters,
      // leaving only the ball at height 5.
      tconfetis::destruirTodo();
      Ver(a.bola);
      Pon(a.bola, 0.0f, 5.0f, 0.0f);
      Ocultar({a.escenario, a.podium, a.corona});
      TeleVisibles(p, 0, -1);
      for (tcartoonMesh& c : a.bixos) Ocultar(c.obj);
      break;
    case 7:
      BolaEn(p, 10.0f, false);
      Ver(a.podium);
      SoloBixo(p);
      Ver({a.escenario, a.corona});
      TeleVisibles(p, 0, 3);
      break;
    case 8:
    case 9:
      // Scenes 8 and 9 share the ball at height 3. Scene 8 shows TV ring 0 and faces the ring out;
      // scene 9 hides all TVs, faces everyone ahead and sets the rest pose.
      BolaEn(p, 3.0f, true);
      Ver({a.podium, a.escenario, a.corona});
      TeleVisibles(p, 0, n == 8 ? 0 : -1);
      PlaceRing(p, n == 8 ? Ring::kFacingOut : Ring::kAllAhead);
      if (n == 9)
        for (tcartoonMesh& c : a.bixos) c.ponanimacion(0, 0, 1.0f, 1.0f, 0);  // rest pose
      break;
    // Scenes 0, 10 and any other number leave the stage as it was.
    default:
      break;
  }
}

void DispatchEvent(Production& p, teventscript& s) {
  // Token 2 names the event and token 3 is its first argument; names are matched exactly, case
  // included.
  const std::string& nombre = s.token(2);
  const std::string& arg = s.token(3);
  if (nombre == "ponfin") {
    p.closing = true;
  } else if (nombre == "placton") {
    if (arg == "libera") {
      tplacton::libera();
    } else if (arg == "mueve") {
      // Any other number keeps the current picture, but inicia still restarts the flight into that
      // formation.
      switch (platform::ParseInt(s.token(4))) {
        case 1:
          tplacton::cambiaimagen(p.a.gfx, 490, 380);
          break;
        case 2:
          tplacton::cambiaimagen(p.a.sfx, 150, 100);
          break;
        case 3:
          tplacton::cambiaimagen(p.a.bin, 320, 380);
          break;
        default:
          break;  // the formation stays as it was
      }
      tplacton::inicia();
    }
  } else if (nombre == "scene") {
    s.escena = platform::ParseInt(arg);
    // The scene's camera drift goes back to 0 before the set-up runs; a later "cam" event picks a
    // new one.
    s.camara = 0;
    platform::Print("change scene " + arg);
    SetUpScene(p, s.escena);
  } else if (nombre == "change") {
    // Acts only while scene 7 is current and the argument is 1; otherwise the event is traced
    // nowhere and does nothing.
    if (s.escena == 7 && platform::ParseInt(arg) == 1) {
      PlaceRing(p, Ring::kFacingIn);
      Bailan(p);
    }
  } else if (nombre == "flash") {
    // Tokens 3 to 5 are maximum, rise and fall, as the event reference lists them.
    p.flash.activa(Num(s, 3), Num(s, 4), Num(s, 5));
    tfuegos::creaFogonazo("data/particulas");
    platform::Print("FLASH!");
  } else if (nombre == "fadein") {
    p.fade.fadein(Num(s, 3));
    platform::Print("fadein");
  } else if (nombre == "fadeout") {
    p.fade.fadeout(Num(s, 3));
    platform::Print("fadeout");
  } else if (nombre == "texto") {
    p.textos.elige(p.a.textos, arg);
    platform::Print(arg);
  } else if (nombre == "cam") {
    // The drift number is set even for "NULL", which the reference documents as move 0; the camera
    // target is then left unmoved.
    s.camara = platform::ParseInt(arg);
    if (arg != "NULL") {
      // Token 10 is the easing divisor; tokens 4 to 9 are x, y, z, pitch, yaw and roll. When
      // Divisor alters the value, a message names the token (or "(none)" when missing), and the
      // move still goes ahead.
      const float trav = Num(s, 10);
      if (tcamara::Divisor(trav) != trav)
        platform::ErrorMessage(s.donde() + "cam easing divisor " +
                               (s.token(10).empty() ? "(none)" : s.token(10)) +
                               " is below 1: the camera jumps to its target");
      p.rig.mueve(Num(s, 4), Num(s, 5), Num(s, 6), Num(s, 7), Num(s, 8), Num(s, 9), trav);
    }
    platform::Print("CAMARA " + arg);
  } else if (nombre == "heyy") {
    // The shout, clap and closing flags are only set here; other code acts on them.
    p.shout = true;
    platform::Print("HEEYYY!!!!");
  } else if (nombre == "imgheyy") {
    p.heyy.activa();
    platform::Print("HEEYYY!!!!");
  } else if (nombre == "clap") {
    p.clap = true;
    platform::Print("CLAP!!!!");
  }
}

}  // namespace ostrovar
