// Flat function layer: skeletal animation controls.
#include "engine/corvane.h"

namespace corvane {

int ExtractAnimSeq(TEntity* entity, int first_frame, int last_frame, int seq) {
  return entity->ExtractAnimSeq(first_frame, last_frame, seq);
}
int Animate(TEntity* entity, int mode, float speed, int seq, int transition) {
  return entity->Animate(mode, speed, seq, transition);
}
int SetAnimTime(TEntity* entity, float time, int seq) {
  return entity->SetAnimTime(time, seq);
}
int AnimSeq(TEntity* entity) {
  return entity->AnimSeq();
}
int AnimLength(TEntity* entity) {
  return entity->AnimLength();
}
float AnimTime(TEntity* entity) {
  return entity->AnimTime();
}
int Animating(TEntity* entity) {
  return entity->Animating();
}

}  // namespace corvane
