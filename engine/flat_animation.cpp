// Flat function layer: skeletal animation controls.
#include <string>

#include "engine/corvane.h"
#include "engine/flat_check.h"
#include "engine/geometry/animation.h"
#include "platform/log.h"

namespace corvane {

namespace {

// Whether `entity` has sequence `seq`; otherwise one message naming the
// function, the number and the sequences there are.
bool HasSequence(const TEntity* entity, int seq, const char* function) {
  // The bounds written into first and last are thrown away; only whether SequenceBounds finds the
  // sequence decides the result.
  int first = 0, last = 0;
  if (SequenceBounds(entity, seq, first, last)) return true;
  // The range is 0 up to the last index of anim_seqs_first, so three entries give "it has 0..2".
  // The empty case is tested first, so size() - 1 is never taken on an empty list, where the
  // unsigned value would wrap.
  const std::string have = entity->anim_seqs_first.empty()
                               ? std::string("it has no animation")
                               : "it has 0.." + std::to_string(entity->anim_seqs_first.size() - 1);
  // A failed lookup logs exactly one message, and false makes the caller return 0 without touching
  // the entity.
  platform::ErrorMessage(std::string(function) + ": the entity has no sequence " +
                         std::to_string(seq) + " (" + have + "); ignored");
  return false;
}

}  // namespace

int ExtractAnimSeq(TEntity* entity, int first_frame, int last_frame, int seq) {
  if (!Given(entity, "ExtractAnimSeq")) return 0;
  // Sequence 0 skips the lookup, so it passes even on an entity that HasSequence would reject; any
  // other number must already exist.
  if (seq != 0 && !HasSequence(entity, seq, "ExtractAnimSeq")) return 0;
  return entity->ExtractAnimSeq(first_frame, last_frame, seq);
}
int Animate(TEntity* entity, int mode, float speed, int seq, int transition) {
  if (!Given(entity, "Animate")) return 0;
  // The mode is checked before the sequence, so a call with a bad mode and a bad sequence reports
  // only the mode.
  if (mode < 0 || mode > 3) {
    platform::ErrorMessage("Animate: mode " + std::to_string(mode) +
                           " is not 0..3 (stop, loop, ping-pong, once); ignored");
    return 0;
  }
  // Unlike ExtractAnimSeq, this checks every sequence number, 0 included.
  if (!HasSequence(entity, seq, "Animate")) return 0;
  return entity->Animate(mode, speed, seq, transition);
}
int SetAnimTime(TEntity* entity, float time, int seq) {
  if (!Given(entity, "SetAnimTime")) return 0;
  if (!HasSequence(entity, seq, "SetAnimTime")) return 0;
  return entity->SetAnimTime(time, seq);
}
int AnimSeq(TEntity* entity) {
  if (!Given(entity, "AnimSeq")) return 0;
  return entity->AnimSeq();
}
int AnimLength(TEntity* entity) {
  if (!Given(entity, "AnimLength")) return 0;
  return entity->AnimLength();
}
float AnimTime(TEntity* entity) {
  // A missing entity gives 0.0f, which a caller cannot tell from a real time of zero.
  if (!Given(entity, "AnimTime")) return 0.0f;
  return entity->AnimTime();
}
int Animating(TEntity* entity) {
  if (!Given(entity, "Animating")) return 0;
  return entity->Animating();
}

}  // namespace corvane
