// Corvane: the engine's flat function layer. Every engine operation is also a
// free function here, with the object it acts on first, named like the
// operation. Applications hold plain pointers to engine objects; the engine's
// lists own them (FreeEntity, FreeTexture and ClearWorld release them).
//
// Each section below is kept by the unit that implements it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/surface.h"
#include "engine/light.h"
#include "engine/matrix.h"
#include "engine/pivot.h"
#include "engine/quaternion.h"
#include "engine/sprite.h"
#include "engine/vector.h"
#include "platform/keys.h"

namespace corvane {

const char* Version();

// ---- Named values ----
// The numbers the functions below take as modes, flags and codes.

// Graphics3D modes: 0 and 1 full screen at the given depth (0 = 16 bits), 2 a window.
constexpr int kGfxFullScreen = 1;
constexpr int kGfxWindow = 2;

// Texture flags (CreateTexture, LoadTexture, TextureFilter...), OR-ed.
constexpr int kTexColor = 1;       // no effect of its own
constexpr int kTexAlpha = 2;       // alpha from the RGB average when the image has none
constexpr int kTexMasked = 4;      // pure black transparent, alpha-tested
constexpr int kTexMipmapped = 8;   // full mipmap chain, trilinear
constexpr int kTexClampU = 16;     // clamp to the edge along u
constexpr int kTexClampV = 32;     // clamp to the edge along v
constexpr int kTexSphereMap = 64;  // sphere-map coordinates
constexpr int kTexCubeMap = 128;   // a six-face cube map
// Texture blend modes (TextureBlend): how a layer combines with what is below it.
constexpr int kTexBlendReplace = 1;   // 0 too
constexpr int kTexBlendMultiply = 2;  // the default
constexpr int kTexBlendAdd = 3;
constexpr int kTexBlendDot3 = 4;       // dot-3 bump map
constexpr int kTexBlendMultiply2 = 5;  // multiply, then x2
// Cube faces (SetCubeFace; strip positions left to right when loading).
constexpr int kCubeNegX = 0;
constexpr int kCubePosZ = 1;
constexpr int kCubePosX = 2;
constexpr int kCubeNegZ = 3;
constexpr int kCubePosY = 4;  // BackBufferToTex takes 4 as -Y
constexpr int kCubeNegY = 5;  // and 5 as +Y
// Cube-map coordinate generation (SetCubeMode).
constexpr int kCubeReflection = 1;
constexpr int kCubeNormal = 2;

// Brush and entity blend codes (BrushBlend, EntityBlend): how the surface meets
// the framebuffer. 0 lets the other brush decide (alpha when both are 0).
constexpr int kBlendAlpha = 1;
constexpr int kBlendMultiply = 2;  // forces the blended pass
constexpr int kBlendAdd = 3;       // forces the blended pass
// Fx bits (BrushFX, EntityFX), OR-ed; entity and surface bits add up.
constexpr int kFxFullBright = 1;   // ambient (255, 255, 255) instead of the world's
constexpr int kFxVertexColor = 2;  // vertex colours instead of the brush colour
constexpr int kFxFlat = 4;         // flat shading
constexpr int kFxNoFog = 8;
constexpr int kFxNoCull = 16;      // both sides drawn
constexpr int kFxForceAlpha = 32;  // drawn in the blended pass

// Camera projection modes (CameraProjMode); any other value: no projection.
constexpr int kProjPerspective = 1;
constexpr int kProjOrtho = 2;
// CameraClsMode's two arguments (colour, depth buffer); CameraFogMode's modes.
constexpr int kClsKeep = 0;
constexpr int kClsClear = 1;
constexpr int kFogOff = 0;
constexpr int kFogLinear = 1;
// Light types (CreateLight).
constexpr int kLightDirectional = 1;
constexpr int kLightPoint = 2;
constexpr int kLightSpot = 3;
// Sprite view modes (SpriteViewMode).
constexpr int kSpriteFaceCamera = 1;
constexpr int kSpriteFree = 2;  // keeps its own rotation

// Pick modes (EntityPickMode).
constexpr int kPickNone = 0;
constexpr int kPickSphere = 1;   // a sphere of EntityRadius
constexpr int kPickPolygon = 2;  // the mesh's triangles, front faces
constexpr int kPickBox = 3;      // EntityBox
// Collision methods (Collisions): the destination's shape.
constexpr int kCollideSphere = 1;   // a sphere of its EntityRadius
constexpr int kCollidePolygon = 2;  // the mesh's triangles, front faces
constexpr int kCollideBox = 3;      // its EntityBox
// Collision responses (Collisions).
constexpr int kResponseStop = 1;
constexpr int kResponseSlide = 2;
constexpr int kResponseSlideXZ = 3;  // slide, no longer horizontally than the motion

// ---- Math ----
float VectorYaw(float x, float y, float z);
float VectorPitch(float x, float y, float z);

// ---- World set-up ----
int Graphics3D(int width, int height, int depth, int mode, int rate);
int AntiAlias(int samples);
int Wireframe(int enable);
int AmbientLight(float red, float green, float blue);

// ---- Overlay ----
// Text draws white in the default font, top-left at window pixel (x, y),
// between BeginOverlay2D and EndOverlay2D.
int Text(int x, int y, const std::string& text);
int BeginOverlay2D();
int EndOverlay2D();

// ---- Application services ----
// What a program around the engine needs besides the scene, so that it
// includes this header alone. Key codes are the classic virtual-key numbers
// (platform/keys.h); letters and digits are their upper-case characters ('A', '7').
constexpr int kKeyBackspace = platform::KEY_BACKSPACE;
constexpr int kKeyTab = platform::KEY_TAB;
constexpr int kKeyEnter = platform::KEY_ENTER;
constexpr int kKeyEscape = platform::KEY_ESCAPE;
constexpr int kKeySpace = platform::KEY_SPACE;
constexpr int kKeyLeft = platform::KEY_LEFT;
constexpr int kKeyUp = platform::KEY_UP;
constexpr int kKeyRight = platform::KEY_RIGHT;
constexpr int kKeyDown = platform::KEY_DOWN;
constexpr int kKeyPad0 = platform::KEY_NUM0;  // keypad n: kKeyPad0 + n
constexpr int kKeyF1 = platform::KEY_F1;      // Fn: kKeyF1 + n - 1, up to F12
int KeyHit(int key);   // hits since the last query of this key; closing the window hits Escape
int KeyDown(int key);  // 1 while the key is held, else 0
int FlushKeys();       // forgets hits and held keys
int Millisecs();       // milliseconds since start (a capture run: exactly 1000/rate a frame)
int AppTitle(const std::string& title);  // before Graphics3D
int GraphicsOpen();  // 1 once Graphics3D has opened the display; 0 if it could not (said why)
// Presents the frame. sync -1: paced to Graphics3D's rate; 0: at once; 1: vsync.
// A capture run never waits.
int Flip(int sync);
int EndGraphics();  // finishes captures and closes the display
// Before Graphics3D: the clock becomes virtual (exactly 1/rate s a frame, no
// waiting) and every presented frame is written as DIR/000001.png, 000002.png...
// -1, with a message, when DIR cannot be made or the display is already open.
int CaptureFrames(const std::string& dir);
// Reads the options every Corvane program shares and takes them out of argv:
// "--capture DIR" (CaptureFrames), "--frames N" (AppRunning ends after N
// presented frames) and "--window" (a window even for a full-screen mode).
// Returns how many arguments are left, argv[0] included; -1, with a message,
// for an option without a proper value. Call it before Graphics3D.
int AppArgs(int argc, char** argv);
// 1 while the frame loop should go on; 0 once Escape has been hit (or the
// window closed), or after N presented frames with --frames N.
int AppRunning();

// ---- Texture ----
class TTexture;
class TBrush;
TTexture* CreateTexture(int width, int height, int flags, int frames);
TTexture* LoadTexture(const std::string& file, int flags);
TTexture* LoadAnimTexture(const std::string& file, int flags, int frame_width, int frame_height,
                          int first_frame, int frame_count);
int FreeTexture(TTexture* texture);
int TextureBlend(TTexture* texture, int blend);
int TextureCoords(TTexture* texture, int coords);
int ScaleTexture(TTexture* texture, float u_scale, float v_scale);
int PositionTexture(TTexture* texture, float u_pos, float v_pos);
int RotateTexture(TTexture* texture, float angle);
int TextureWidth(TTexture* texture);
int TextureHeight(TTexture* texture);
std::string TextureName(TTexture* texture);
TTexture* GetBrushTexture(TBrush* brush, int index);
int ClearTextureFilters();
int TextureFilter(const std::string& match_text, int flags);
int SetCubeFace(TTexture* texture, int face);
int SetCubeMode(TTexture* texture, int mode);
int BackBufferToTex(TTexture* texture, int mipmap_no, int frame);
// Replaces level 0 of `frame` (a cube map: of the face chosen by SetCubeFace,
// 0 -X, 1 +Z, 2 +X, 3 -Z, 4 +Y, 5 -Y) with TextureWidth x TextureHeight pixels
// 0xAARRGGBB, top row first. -1, with a message, when the sizes differ or the
// texture is null.
int WriteTexture(TTexture* texture, const std::vector<std::uint32_t>& argb, int frame);

// ---- Brush ----
class TEntity;
class TSurface;
TBrush* CreateBrush(float red, float green, float blue);
TBrush* LoadBrush(const std::string& file, int flags, float u_scale, float v_scale);
int FreeBrush(TBrush* brush);
int BrushColor(TBrush* brush, float red, float green, float blue);
int BrushAlpha(TBrush* brush, float alpha);
int BrushShininess(TBrush* brush, float shine);
int BrushTexture(TBrush* brush, TTexture* texture, int frame, int index);
int BrushBlend(TBrush* brush, int blend);
int BrushFX(TBrush* brush, int fx);
TBrush* GetEntityBrush(TEntity* entity);
TBrush* GetSurfaceBrush(TSurface* surface);

// ---- World update and rendering ----
int ClearWorld(int entities, int brushes, int textures);
int UpdateWorld(float anim_speed);
int RenderWorld();

// ---- Entity ----
class TEntity;
class TCamera;
class TLight;
class TPivot;
int FreeEntity(TEntity* entity);
TEntity* CopyEntity(TEntity* entity, TEntity* parent);
int PositionEntity(TEntity* entity, float x, float y, float z, int glob);
int MoveEntity(TEntity* entity, float x, float y, float z);
int TranslateEntity(TEntity* entity, float x, float y, float z, int glob);
int ScaleEntity(TEntity* entity, float x, float y, float z, int glob);
int RotateEntity(TEntity* entity, float pitch, float yaw, float roll, int glob);
int TurnEntity(TEntity* entity, float pitch, float yaw, float roll, int glob);
int PointEntity(TEntity* entity, TEntity* target, float roll);
int EntityColor(TEntity* entity, float red, float green, float blue);
int EntityAlpha(TEntity* entity, float alpha);
int EntityShininess(TEntity* entity, float shine);
int EntityTexture(TEntity* entity, TTexture* texture, int frame, int index);  // meshes only
int EntityBlend(TEntity* entity, int blend);
int EntityFX(TEntity* entity, int fx);
int EntityAutoFade(TEntity* entity, float near, float far);
int PaintEntity(TEntity* entity, TBrush* brush);  // meshes only
int EntityOrder(TEntity* entity, int order);
int ShowEntity(TEntity* entity);
int HideEntity(TEntity* entity);
int NameEntity(TEntity* entity, const std::string& name);
int EntityParent(TEntity* entity, TEntity* parent, int glob);
TEntity* GetParent(TEntity* entity);
float EntityX(TEntity* entity, int glob);
float EntityY(TEntity* entity, int glob);
float EntityZ(TEntity* entity, int glob);
float EntityPitch(TEntity* entity, int glob);
float EntityYaw(TEntity* entity, int glob);
float EntityRoll(TEntity* entity, int glob);
std::string EntityClass(TEntity* entity);
std::string EntityName(TEntity* entity);
int CountChildren(TEntity* entity);
TEntity* GetChild(TEntity* entity, int n);
TEntity* FindChild(TEntity* entity, const std::string& name);
float EntityDistance(TEntity* entity, TEntity* other);
float DeltaYaw(TEntity* entity, TEntity* other);
float DeltaPitch(TEntity* entity, TEntity* other);
float GetMatElement(TEntity* entity, int row, int col);
int MeshCullRadius(TEntity* entity, float radius);
float EntityScaleX(TEntity* entity, int glob);
float EntityScaleY(TEntity* entity, int glob);
float EntityScaleZ(TEntity* entity, int glob);
int TFormPoint(float x, float y, float z, TEntity* src, TEntity* dest);
int TFormVector(float x, float y, float z, TEntity* src, TEntity* dest);
int TFormNormal(float x, float y, float z, TEntity* src, TEntity* dest);
float TFormedX();
float TFormedY();
float TFormedZ();

// ---- Animation ----
// Skinned meshes loaded from B3D files. Times are in frames; sequence 0 is the
// whole animation. Modes: 0 stop after the next pose, 1 loop, 2 ping-pong,
// 3 once; UpdateWorld(f) advances anim_time by speed x f per call. A positive
// transition blends from the current pose over that many updates.
int ExtractAnimSeq(TEntity* entity, int first_frame, int last_frame, int seq);  // -> new number
int Animate(TEntity* entity, int mode, float speed, int seq, int transition);
int SetAnimTime(TEntity* entity, float time, int seq);  // poses at once; stops playing
int AnimSeq(TEntity* entity);
int AnimLength(TEntity* entity);  // last - first of the current sequence
float AnimTime(TEntity* entity);  // frames since the sequence's first; 0 while stopped
int Animating(TEntity* entity);

// ---- Collision ----
// UpdateWorld moves every shown entity with a collision type (1..99) from where
// the last update left it to where it now is, as an ellipsoid (EntityRadius),
// against the destinations its type's rules name. Methods: 1 sphere, 2 mesh
// triangles (front faces), 3 box (EntityBox, turned but not scaled). Responses:
// 1 stop, 2 slide, 3 slide no longer horizontally than the motion was (so gravity
// alone does not slide a walker down a slope). Contact read-outs are 1-based and
// describe the last update.
int ClearCollisions();  // removes every rule
int Collisions(int src_type, int des_type, int method, int response);
int ResetEntity(TEntity* entity);  // forget contacts; the next motion starts here
int EntityRadius(TEntity* entity, float rx, float ry);  // ry 0: a sphere of rx
int EntityBox(TEntity* entity, float x, float y, float z, float w, float h, float d);
int EntityType(TEntity* entity, int type, int recursive);  // 0 none; outside 0..99 refused
int GetEntityType(TEntity* entity);
TEntity* EntityCollided(TEntity* entity, int type);  // either side of a contact
int CountCollisions(TEntity* entity);
float CollisionX(TEntity* entity, int index);
float CollisionY(TEntity* entity, int index);
float CollisionZ(TEntity* entity, int index);
float CollisionNX(TEntity* entity, int index);
float CollisionNY(TEntity* entity, int index);
float CollisionNZ(TEntity* entity, int index);
float CollisionTime(TEntity* entity, int index);
TEntity* CollisionEntity(TEntity* entity, int index);
TSurface* CollisionSurface(TEntity* entity, int index);  // null for sphere and box contacts
int CollisionTriangle(TEntity* entity, int index);

// ---- Picking ----
// A pick finds the first shown pickable entity a line meets (a sphere of
// `radius` swept along it; 0 is a ray) and keeps the contact for the Picked*
// read-outs until the next pick that finds something (a pick that finds nothing
// only sets PickedEntity null and PickedTime 1). Pick modes: 0 not pickable,
// 1 sphere (EntityRadius), 2 mesh triangles, front faces only, 3 box (EntityBox).
// After a sphere or box contact PickedSurface is null and PickedTriangle 0.
int EntityPickMode(TEntity* entity, int mode, int obscurer);
// Through window pixel (x, y), y downward, with the view of the camera's last
// render; null before the camera's first render.
TEntity* CameraPick(TCamera* cam, float x, float y);
TEntity* EntityPick(TEntity* entity, float range);  // along the entity's z axis
TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius);
// 1 when nothing pickable blocks the line between the two entities' global
// positions; leaves the Picked* values as they were.
int EntityVisible(TEntity* src, TEntity* dest);
float PickedX();
float PickedY();
float PickedZ();
float PickedNX();
float PickedNY();
float PickedNZ();
float PickedTime();  // 0 at the line's start, 1 at its end
TEntity* PickedEntity();
TSurface* PickedSurface();
int PickedTriangle();  // 0-based within PickedSurface

// ---- Debug overlay ----
// The keypad-driven scene inspector (TDebug), drawn between BeginOverlay2D and
// EndOverlay2D: keypad +/- walk the entity's descendants, * and / its surfaces,
// 0 toggles the markers, 1..5 choose the page. Returns the selected entity.
int DebugWorld();
TEntity* DebugEntity(TEntity* entity, TCamera* camera);

// ---- Camera ----
TCamera* CreateCamera(TEntity* parent);
int CameraViewport(TCamera* cam, int x, int y, int width, int height);
int CameraClsColor(TCamera* cam, float red, float green, float blue);
int CameraClsMode(TCamera* cam, int color, int zbuffer);
int CameraRange(TCamera* cam, float near, float far);
int CameraZoom(TCamera* cam, float zoom);
int CameraProjMode(TCamera* cam, int mode);
int CameraFogMode(TCamera* cam, int mode);
int CameraFogColor(TCamera* cam, float red, float green, float blue);
int CameraFogRange(TCamera* cam, float near, float far);
int CameraProject(TCamera* cam, float x, float y, float z);
int EntityInView(TEntity* entity, TCamera* cam);
float ProjectedX();
float ProjectedY();
float ProjectedZ();

// ---- Light and pivot ----
TLight* CreateLight(int type, TEntity* parent);
int LightRange(TLight* light, float range);
int LightColor(TLight* light, float red, float green, float blue);
int LightConeAngles(TLight* light, float inner, float outer);
TPivot* CreatePivot(TEntity* parent);

// ---- Loading ----
// A path ending in ".3ds" (exact case) is read as a 3DS model (no parent);
// any other existing file as a B3D model (its hierarchy under `parent`);
// another missing file gives a unit cube. LoadMesh flattens the result into
// one mesh under `parent`. Null, with a message naming the file, when it
// cannot be read as a model.
class TMesh;
TMesh* LoadMesh(const std::string& file, TEntity* parent);
TMesh* LoadAnimMesh(const std::string& file, TEntity* parent);

// ---- Mesh ----
class TMesh;
TMesh* CreateMesh(TEntity* parent);
TMesh* CreateCube(TEntity* parent);
TMesh* CreateSphere(int segments, TEntity* parent);               // 2..100, else null
TMesh* CreateCylinder(int segments, int solid, TEntity* parent);  // 3..100, else null
TMesh* CreateCone(int segments, int solid, TEntity* parent);      // 3..100, else null
TMesh* CopyMesh(TMesh* mesh, TEntity* parent);
TMesh* AddMesh(TMesh* mesh, TMesh* target);  // this group returns null
TMesh* FlipMesh(TMesh* mesh);
TMesh* PaintMesh(TMesh* mesh, TBrush* brush);
TMesh* FitMesh(TMesh* mesh, float x, float y, float z, float width, float height, float depth,
               int uniform);
TMesh* ScaleMesh(TMesh* mesh, float sx, float sy, float sz);
TMesh* RotateMesh(TMesh* mesh, float pitch, float yaw, float roll);
TMesh* PositionMesh(TMesh* mesh, float dx, float dy, float dz);
int UpdateNormals(TMesh* mesh);
TSurface* CreateSurface(TMesh* mesh, TBrush* brush);
float MeshWidth(TMesh* mesh);
float MeshHeight(TMesh* mesh);
float MeshDepth(TMesh* mesh);
int CountSurfaces(TMesh* mesh);
TSurface* GetSurface(TMesh* mesh, int index);  // 1-based, null out of range
TSurface* FindSurface(TMesh* mesh, TBrush* brush);

// ---- Surface ----
// Coordinates in the caller's left-handed space; vertex and triangle numbers
// 0-based; colours 0..255 with alpha 0..1.
int ClearSurface(TSurface* surf, int clear_verts, int clear_tris);
int AddVertex(TSurface* surf, float x, float y, float z, float u, float v, float w);
int AddTriangle(TSurface* surf, int v0, int v1, int v2);
int CountVertices(TSurface* surf);
int CountTriangles(TSurface* surf);
int PaintSurface(TSurface* surf, TBrush* brush);
int TriangleVertex(TSurface* surf, int tri, int corner);
int VertexCoords(TSurface* surf, int vid, float x, float y, float z);
int VertexNormal(TSurface* surf, int vid, float nx, float ny, float nz);
int VertexColor(TSurface* surf, int vid, float r, float g, float b, float a);
int VertexTexCoords(TSurface* surf, int vid, float u, float v, float w, int coord_set);
float VertexX(TSurface* surf, int vid);
float VertexY(TSurface* surf, int vid);
float VertexZ(TSurface* surf, int vid);
float VertexNX(TSurface* surf, int vid);
float VertexNY(TSurface* surf, int vid);
float VertexNZ(TSurface* surf, int vid);
float VertexRed(TSurface* surf, int vid);
float VertexGreen(TSurface* surf, int vid);
float VertexBlue(TSurface* surf, int vid);
float VertexAlpha(TSurface* surf, int vid);
float VertexU(TSurface* surf, int vid, int coord_set);
float VertexV(TSurface* surf, int vid, int coord_set);
float VertexW(TSurface* surf, int vid, int coord_set);

// ---- Sprite ----
class TSprite;
TSprite* CreateSprite(TEntity* parent);
TSprite* LoadSprite(const std::string& file, int tex_flags, TEntity* parent);
int RotateSprite(TSprite* sprite, float angle);  // degrees
int ScaleSprite(TSprite* sprite, float x, float y);
int HandleSprite(TSprite* sprite, float x, float y);
int SpriteViewMode(TSprite* sprite, int mode);  // 2 free, else facing the camera

}  // namespace corvane
