// tcamara: the camera rig. A "cam" event sets a target pose and an easing
// divisor; every frame the eased pose closes 1/traveling of the remaining
// difference (per frame, not scaled by dt) and the camera is placed at the
// eased pose plus the drift offsets that the scene updates push.
// Positions in world units, angles in degrees (pitch, yaw, roll), eased as
// plain numbers with no wrapping.
#pragma once

namespace corvane {
class TEntity;
}

namespace ostrovar {

class tcamara {
 public:
  float x = 0, y = 0, z = 0;              // eased position
  float ax = 0, ay = 0, az = 0;           // eased pitch, yaw, roll
  float dx = 0, dy = 0, dz = 0;           // target position
  float dax = 0, day = 0, daz = 0;        // target pitch, yaw, roll
  float traveling = 1.0f;                 // easing divisor; 1 = jump at once, below 1 as 1
  float desx = 0, desy = 0, desz = 0;     // position drift offsets
  float desax = 0, desay = 0, desaz = 0;  // pitch, yaw, roll drift offsets

  static tcamara crea() { return tcamara{}; }
  // New target pose and divisor; clears the drift offsets.
  int mueve(float tx, float ty, float tz, float tpitch, float tyaw, float troll, float trav);
  // One easing step (paso), then places `camera` (parent space) at pose + offsets.
  int actualiza(corvane::TEntity* camera);
  // The easing step alone.
  int paso();
  // The divisor a step uses: `trav`, or 1 when `trav` is below 1 (or not a
  // number), which would overshoot the target and, below 0.5, diverge.
  static float Divisor(float trav);
  // Diagnostic read-out of the eased and target pose (2D text, green).
  int pondatos() const;
};

}  // namespace ostrovar
