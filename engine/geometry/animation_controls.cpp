// The entity-level animation controls: Animate, SetAnimTime, the read-outs
// and the sequences (ExtractAnimSeq, LoadAnimSeq). Times are in frames;
// sequence 0 is the whole animation, later ones are ranges of it.
//
// A sequence number the entity does not have is a caller error: Animate and
// SetAnimTime then leave the entity as it was, and ExtractAnimSeq measures
// the new range from frame 0.
#include <cmath>
#include <memory>

#include "engine/bone.h"
#include "engine/entity.h"
#include "engine/geometry/animation.h"
#include "engine/geometry/mesh.h"
#include "engine/loaders/loader_b3d.h"
#include "platform/files.h"
#include "platform/log.h"

namespace corvane {

bool SequenceBounds(const TEntity* ent, int seq, int& first, int& last) {
  first = last = 0;
  if (seq < 0 || static_cast<std::size_t>(seq) >= ent->anim_seqs_first.size() ||
      static_cast<std::size_t>(seq) >= ent->anim_seqs_last.size())
    return false;
  first = ent->anim_seqs_first[static_cast<std::size_t>(seq)];
  last = ent->anim_seqs_last[static_cast<std::size_t>(seq)];
  return true;
}

int TEntity::Animate(int mode, float speed, int seq, int trans) {
  int first = 0, last = 0;
  if (!SequenceBounds(this, seq, first, last)) return 0;
  anim_mode = mode;
  anim_speed = speed;
  anim_seq = seq;
  anim_trans = trans;
  anim_time = static_cast<float>(first);
  anim_update = 1;
  if (trans > 0) anim_time = 0;  // now the transition's progress, 0..1
  return 0;
}

int TEntity::SetAnimTime(float time, int seq) {
  int first = 0, last = 0;
  if (!SequenceBounds(this, seq, first, last)) return 0;
  anim_mode = -1;
  anim_speed = 0;
  anim_seq = seq;
  anim_trans = 0;
  anim_update = 0;
  float t = time + static_cast<float>(first);
  if (!std::isfinite(t)) t = static_cast<float>(first);
  const float f = static_cast<float>(first), l = static_cast<float>(last);
  const float len = l - f;
  if (len > 0) {
    // Whole lengths at once (repeated subtraction of a small length from a
    // large time would never end in float).
    if (t > l) t -= std::ceil((t - l) / len) * len;
    if (t < f) t += std::ceil((f - t) / len) * len;
  }
  TAnimation::AnimateMesh(this, t, first, last);
  anim_time = t;
  return 0;
}

int TEntity::AnimSeq() {
  return anim_seq;
}

int TEntity::AnimLength() {
  int first = 0, last = 0;
  SequenceBounds(this, anim_seq, first, last);
  return last - first;
}

float TEntity::AnimTime() {
  if (anim_trans > 0 || (anim_mode <= 0 && anim_mode != -1)) return 0;
  int first = 0, last = 0;
  SequenceBounds(this, anim_seq, first, last);
  return anim_time - static_cast<float>(first);
}

int TEntity::Animating() {
  return (anim_trans > 0 || anim_mode > 0) ? 1 : 0;
}

namespace {

// Appends sequence first..last to `ent`; its number.
int AddSequence(TEntity& ent, int first, int last) {
  const auto n = static_cast<std::size_t>(++ent.no_seqs);
  ent.anim_seqs_first.resize(n + 1, 0);
  ent.anim_seqs_last.resize(n + 1, 0);
  ent.anim_seqs_first[n] = first;
  ent.anim_seqs_last[n] = last;
  return ent.no_seqs;
}

}  // namespace

int TEntity::ExtractAnimSeq(int first_frame, int last_frame, int seq) {
  int offset = 0, unused = 0;
  if (seq != 0) SequenceBounds(this, seq, offset, unused);
  return AddSequence(*this, first_frame + offset, last_frame + offset);
}

int TEntity::LoadAnimSeq(const std::string& file) {
  auto* self = dynamic_cast<TMesh*>(this);
  if (!self) return 0;
  if (platform::FileType(file) != platform::FILETYPE_FILE) {
    platform::ErrorMessage("Cannot load animation sequence \"" + file + "\": file not found");
    return 0;
  }
  TMesh* loaded = TModel::LoadAnimB3D(file, nullptr);  // names the file when it cannot
  if (!loaded) return 0;
  // The loaded hierarchy is only a source of keys: freed however this ends.
  const std::unique_ptr<TMesh, void (*)(TMesh*)> temp(loaded, [](TMesh* m) { m->FreeEntity(); });
  if (anim == 0 || loaded->anim == 0) {
    platform::ErrorMessage("Cannot load animation sequence \"" + file + "\": " +
                           (anim == 0 ? "the mesh it is for" : "the file") + " has no animation");
    return 0;
  }

  const int old_last = anim_seqs_last[0];
  const int added = loaded->anim_seqs_last[0];
  if (old_last < 0 || added < 0) return 0;
  const int n = AddSequence(*this, old_last, old_last + added);
  anim_seqs_last[0] = old_last + added;

  for (TBone* bone : self->bones) {
    if (!bone || !bone->keys) continue;
    auto* found = dynamic_cast<TBone*>(loaded->FindChild(bone->name));
    if (!found || !found->keys) continue;
    // The appended keys start at frame `old_last` (its entry replaced).
    bone->keys->Splice(*found->keys, old_last, anim_seqs_last[0]);
  }
  return n;
}

}  // namespace corvane
