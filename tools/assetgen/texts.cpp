// The 93 text pictures: credits, greetings and the words that go with the
// music. Each is a 640 x 480 picture with alpha, drawn over the scene in 60
// strips of 8 rows that jitter (or wave), so letters are large and outlined.
#include "texts.h"

#include "pictures.h"
#include "text_render.h"

namespace assetgen {

namespace {

using K = TextKind;

// g is the group number used in file names; the position of each line gives its 1-based index.
struct Group {
  int g;
  K kind;
  std::vector<std::string> lines;
};

const std::vector<Group>& Groups() {
  // Groups 7, 12 to 14, 17 and 18 have no entry, so only filled slots exist; the line counts sum
  // to 93.
  static const std::vector<Group> groups = {
      {1,
       K::kTitle,
       {"Zavrel Studios", "presents", "a tiny real-time show", "about a tiny island",
        "OSTROVAR!!!"}},
      {2,
       K::kLine,
       {"this is Bixo", "Bixo lives on Ostrovar", "the smallest island in the sea",
        "Bixo loves to sing...", "...but singing alone is no fun"}},
      {3,
       K::kWord,
       {"so Bixo called some friends", "one", "two", "three", "four!", "everybody dance!"}},
      {4,
       K::kWord,
       {"DANCE", "SPIN", "SWAY", "JUMP", "WAVE", "TURN", "SHINE", "GLOW", "MOVE", "GROOVE"}},
      {5,
       K::kLine,
       {"the island has a TV", "with just one channel", "Bixo, all day long",
        "the shiny ball sees it all", "stay tuned!"}},
      {6,
       K::kLine,
       {"look out", "the night is deep blue", "the sea is wide", "but the music keeps going",
        "keep on dancing"}},
      {8, K::kLine, {"party time!", "confetti!", "clap your hands", "clap clap!", "once more!"}},
      {9,
       K::kLine,
       {"meanwhile, under the sea...", "the tiny plankton", "hear the music too", "they gather...",
        "...and spell"}},
      {10,
       K::kLine,
       {"graphics", "all drawn by numbers", "sound", "all made of waves", "the binary",
        "holding it all together"}},
      {11,
       K::kCredit,
       {"greetings to", "all the sceners", "the pixel pushers", "the chip tuners",
        "the demo coders", "the party organisers", "the beamer crew", "everyone watching",
        "and our mums"}},
      {15,
       K::kCredit,
       {"credits", "direction  Zavrel Studios", "engine  Corvane", "show  Ostrovar",
        "pictures  drawn in code", "models  built from spheres", "music  synthesized",
        "sync  one beat at a time", "letters  DejaVu", "plankton  themselves"}},
      {16,
       K::kLine,
       {"back on the island", "Bixo is alone again", "but wait...", "listen!", "they're back!",
        "all together now", "one more time", "louder!", "HEY!"}},
      {19, K::kWord, {"SING", "CLAP", "SHOUT", "DANCE", "SMILE", "SHINE", "JUMP", "SPIN", "HEY!"}},
      {20, K::kTitle, {"thank you", "for watching", "see you", "at the next party!"}},
  };
  return groups;
}

// One palette per group, matching the scene it plays in.
struct Palette {
  Color top, bottom, outline;
};
Palette PaletteFor(int g) {
  // Groups that play in the same scene share colours; group 19 falls to the default. Groups 9 and
  // 10 invert the scheme, with a dark fill and a light outline.
  switch (g) {
    case 1:
    case 15:
    case 20:
      return {Rgb(255, 244, 150), Rgb(255, 120, 70), Rgb(36, 10, 60)};
    case 2:
    case 16:
      return {Rgb(255, 255, 240), Rgb(255, 200, 120), Rgb(90, 30, 60)};
    case 3:
    case 4:
      return {Rgb(255, 230, 255), Rgb(255, 120, 220), Rgb(50, 0, 60)};
    case 5:
      return {Rgb(230, 255, 250), Rgb(120, 240, 220), Rgb(0, 40, 50)};
    case 6:
      return {Rgb(230, 240, 255), Rgb(140, 180, 255), Rgb(0, 10, 50)};
    case 8:
    case 11:
      return {Rgb(255, 255, 200), Rgb(255, 180, 60), Rgb(90, 0, 20)};
    case 9:
    case 10:
      return {Rgb(40, 90, 110), Rgb(10, 50, 80), Rgb(240, 255, 250)};
    default:
      return {Rgb(255, 255, 255), Rgb(255, 220, 120), Rgb(20, 10, 60)};
  }
}

// Draws one line at the largest size up to `size` that fits 600 pixels.
void FitLine(Image& img, const std::string& text, TextStyle st, int size, float y) {
  st.size = size;
  while (st.size > 12 && TextWidth(text, st) > 600) st.size -= 2;
  DrawText(img, text, 320, y, st);
}

// The slot's picture with every baseline moved by `dy` pixels.
Image Render(const TextSlot& s, float dy) {
  Image img(640, 480);
  const Palette pal = PaletteFor(s.group);
  // Measured in bytes, so "everybody dance!" among the kWord lines is long and "GROOVE" is not.
  const bool long_word = s.kind == K::kWord && s.text.size() > 8;  // a phrase among the beat words
  struct Look {
    Font font;
    float outline;
    int shadow, size;
    float y;  // baseline
  };
  // Defaults for a plain line; each kind below sets its own, kLine to the same values.
  Look look{Font::kSansBold, 3, 3, 44, 96};  // a plain line
  switch (s.kind) {
    case K::kTitle:
      look = {Font::kSerifBoldItalic, 4, 5, s.text == "OSTROVAR!!!" ? 96 : 60, 250};
      break;
    case K::kWord:
      look =
          long_word ? Look{Font::kSansBold, 4, 6, 48, 110} : Look{Font::kSansBold, 6, 6, 104, 140};
      break;
    case K::kLine:
      look = {Font::kSansBold, 3, 3, 44, 96};
      break;
    case K::kCredit:
      look = {Font::kCondensedBold, 3, 3, 46, 410};
      break;
  }
  // The shadow is offset by look.shadow to the right and two pixels more downward, in black at
  // 0.45 alpha.
  TextStyle st = Style(look.font, look.size, pal.top, pal.bottom, pal.outline, look.outline,
                       Rgb(0, 0, 0, 0.45f), look.shadow, look.shadow + 2);
  // A credit "role  name" puts the role small above the name.
  const size_t cut = s.kind == K::kCredit ? s.text.find("  ") : std::string::npos;
  if (cut == std::string::npos) {
    FitLine(img, s.text, st, look.size, look.y + dy);
  } else {
    TextStyle role = st;
    role.fill = role.fill_bottom = Rgb(255, 255, 255);
    // The role is drawn in plain white at up to 26 pixels, above the name at up to 50.
    FitLine(img, s.text.substr(0, cut), role, 26, 368 + dy);
    FitLine(img, s.text.substr(cut + 2), st, 50, 420 + dy);
  }
  return img;
}

// The slot's picture, raised in steps of 8 px until its ink is clear of the logo.
Image Render(const TextSlot& s) {
  // Computed once on first use and shared by every slot.
  static const Box logo = LogoZone();
  // Each step re-renders the whole picture 8 pixels higher. The check on dy comes after rendering,
  // so at most 32 renders run and the one at -248 is returned even if it still overlaps.
  for (float dy = 0;; dy -= 8) {
    Image img = Render(s, dy);
    if (!InkBox(img).Overlaps(logo) || dy < -240) return img;
  }
}

}  // namespace

const std::vector<TextSlot>& TextSlots() {
  // Built on the first call; every later call returns the same vector.
  static const std::vector<TextSlot> slots = [] {
    std::vector<TextSlot> out;
    for (const Group& g : Groups())
      for (size_t i = 0; i < g.lines.size(); ++i)
        out.push_back({g.g, static_cast<int>(i) + 1, g.lines[i], g.kind});
    return out;
  }();
  return slots;
}

std::string TextPath(int group, int index) {
  // Numbers are joined with no separator: group 4, index 10 gives "textos/texto410.png".
  return "textos/texto" + std::to_string(group) + std::to_string(index) + ".png";
}

std::vector<Picture> MakeTextPictures() {
  // RGBA PNG keeps the transparency that lets the text be drawn over the scene.
  std::vector<Picture> out;
  for (const TextSlot& s : TextSlots())
    out.push_back({TextPath(s.group, s.index), Render(s), PicFormat::kPngRgba});
  return out;
}

}  // namespace assetgen
