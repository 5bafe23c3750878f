// TColMove: one entity's motion through one collision update, as an
// ellipsoid swept from its old position toward where the application put it,
// with the stop and slide responses; and the result registers that the
// engine side reads after each step.
//
// Sphere space: collision space with y multiplied by y_scale = radius_x /
// radius_y, in which the ellipsoid (radius_x, radius_y, radius_x) is a sphere
// of radius radius_x.
//
// The collision update drives a move like this:
//   TColMove move = CreateColMove(new_pos, old_pos, radii);
//   loop: TColHit hit; for every destination: SetColMoveDest(...);
//         CollideMove(move, hit, transform, tree, method);
//         if nothing touched, stop; else record the contact and
//         if (!RespondMove(move, hit, response)) stop;
//   if (FinishMove(move)) put the entity at ColFinalX/Y/Z().
#pragma once

#include "engine/collision/core/sweep.h"

namespace corvane::col {

// Responses of a collision rule; other values slide without a length limit.
enum ColResponse { kColStop = 1, kColSlide = 2, kColSlideXZ = 3 };

struct TColMove {
  TColVector target;      // where the sphere is heading (sphere space)
  TColVector current;     // where it is now (sphere space)
  TColVector radii;       // radius_x, radius_y, radius_x
  TColVector start;       // old position, collision space
  TColTransform y_tform;  // collision space to sphere space
  float radius = 0;       // sphere radius of the tests (radius_x)
  float y_unscale = 1;    // radius_y / radius_x
  float y_scale = 1;      // radius_x / radius_y
  int plane_count = 0;    // remembered contact planes, 0..2
  TColPlane planes[2];
  TColLine sweep;                         // the sweep of the current iteration
  TColVector first_dir;                   // direction of the whole motion
  float travel = 0;                       // remaining allowed length (response 2)
  float travel_xz = 0;                    // remaining allowed horizontal length (response 3)
  int hit_count = 0;                      // responses run so far
  float dst_radius = 1;                   // destination sphere radius (method 1)
  TColBox dst_box{{1, 1, 1}, {1, 1, 1}};  // destination box (method 3)
};

// Radii with a zero or negative component are not scaled (a point or a
// sphere of radius_x); otherwise an ellipsoid becomes a sphere.
TColMove CreateColMove(TColVector new_pos, TColVector old_pos, TColVector radii);
void SetColMoveDest(TColMove& move, float radius, float min_x, float min_y, float min_z,
                    float max_x, float max_y, float max_z);
// Tests the move's current sweep against one destination (seen through
// `transform`, collision space) and keeps the earliest contact in `hit`.
bool CollideMove(TColMove& move, TColHit& hit, const TColTransform& transform, const TTriTree* tree,
                 int method);
// The contact point of `hit` (the sphere's centre at contact moved by its
// radius against the normal), collision space.
TColVector ContactPoint(const TColMove& move, const TColHit& hit);
// Applies the response to the contact in `hit`; true when the motion goes on
// with a new sweep. Writes the contact point registers.
bool RespondMove(TColMove& move, const TColHit& hit, int response);
// True when the entity is to be put at ColFinalX/Y/Z(): its slid or stopped
// position, or its start after ten responses.
bool FinishMove(const TColMove& move);

// A pick's test against one destination (no y scaling): keeps the earliest
// contact in `hit` and, when accepted, writes the hit registers, the contact
// point being line.o + line.d * time - n * radius.
bool PickTest(const TColLine& line, float radius, TColHit& hit, const TColTransform& transform,
              const TTriTree* tree, int mode, float dst_radius, const TColBox& dst_box);

// Result registers, process-wide: final position of the last FinishMove;
// contact point of the last RespondMove or accepted PickTest; normal, time,
// surface and triangle of the last accepted CollideMove or PickTest.
float ColFinalX();
float ColFinalY();
float ColFinalZ();
float ColHitX();
float ColHitY();
float ColHitZ();
float ColHitNX();
float ColHitNY();
float ColHitNZ();
float ColHitTime();
int ColHitSurface();
int ColHitTriangle();

}  // namespace corvane::col
