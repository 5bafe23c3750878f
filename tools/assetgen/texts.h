// The text table: which slots hold a picture and what each one says.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

enum class TextKind { kTitle, kLine, kWord, kCredit };

struct TextSlot {
  int group = 0, index = 0;
  std::string text;
  TextKind kind = TextKind::kLine;
};

// Every filled slot, in group order: 93 in all.
const std::vector<TextSlot>& TextSlots();
// "textos/texto" + G + N + ".png"
std::string TextPath(int group, int index);

}  // namespace assetgen
