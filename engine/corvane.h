/// @file corvane.h
/// Corvane: the engine's flat function layer, the whole interface a program
/// needs. Every engine operation is a free function here, with the object it
/// acts on first, named like the operation. Applications hold plain pointers
/// (handles) to engine objects; the engine's lists own them (FreeEntity,
/// FreeTexture and ClearWorld release them).
///
/// Conventions, for every function below:
/// - Space is left-handed: x right, y up, z forward (into the screen). Angles
///   are in degrees; pitch turns about x (positive looks down), yaw about y
///   (positive turns left), roll about z. Distances are in world units.
/// - Colours are 0..255 for red, green and blue and 0..1 for alpha.
/// - Surface numbers and collision read-out numbers count from 1; vertex and
///   triangle numbers from 0.
/// - `glob`: 1 means the world's space, anything else the parent's space (a
///   parentless entity's two spaces are the same). Getters of position and
///   angle (EntityX .. EntityRoll) take any non-zero value as the world's.
/// - An `int` return is 0 unless the function's comment says what it counts
///   or reports; functions that create or find something return a handle, or
///   null when there is nothing.
/// - Misuse never brings the program down: a null handle (or, in debug
///   builds, a freed one) gets one message on standard error naming the
///   function, and the call does nothing and returns 0, null or an empty
///   string. Modes, types, sequence and index numbers outside their ranges
///   get a message naming the function and the value, as each comment says.
/// - Nothing touches OpenGL before Graphics3D: create textures, cameras,
///   lights and meshes after it.
///
/// Each `---- Group ----` section below is kept by the unit that implements it.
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

/// The engine's public interface: every function and named value of Corvane.
namespace corvane {

/// The engine's version as "MAJOR.MINOR.PATCH" (a static string; never null).
const char* Version();

// ---- Named values ----
/// @name Named values
/// The numbers the functions below take as modes, flags and codes.
/// @{

/// Graphics3D mode: full screen at the given depth (mode 0 is the same; depth 0 = 16 bits).
constexpr int kGfxFullScreen = 1;
/// Graphics3D mode: a window (the depth is ignored).
constexpr int kGfxWindow = 2;

// Texture flags (CreateTexture, LoadTexture, TextureFilter...), OR-ed.
constexpr int kTexColor = 1;       ///< texture flag: no effect of its own
constexpr int kTexAlpha = 2;       ///< texture flag: alpha = RGB average if the image has none
constexpr int kTexMasked = 4;      ///< texture flag: pure black transparent, alpha-tested
constexpr int kTexMipmapped = 8;   ///< texture flag: full mipmap chain, trilinear
constexpr int kTexClampU = 16;     ///< texture flag: clamp to the edge along u
constexpr int kTexClampV = 32;     ///< texture flag: clamp to the edge along v
constexpr int kTexSphereMap = 64;  ///< texture flag: sphere-map coordinates
constexpr int kTexCubeMap = 128;   ///< texture flag: a six-face cube map
// Texture blend modes (TextureBlend): how a layer combines with what is below it.
constexpr int kTexBlendReplace = 1;    ///< texture blend: replace (0 too)
constexpr int kTexBlendMultiply = 2;   ///< texture blend: multiply, the default
constexpr int kTexBlendAdd = 3;        ///< texture blend: add
constexpr int kTexBlendDot3 = 4;       ///< texture blend: dot-3 bump map
constexpr int kTexBlendMultiply2 = 5;  ///< texture blend: multiply, then x2
// Cube faces (SetCubeFace; strip positions left to right when loading).
constexpr int kCubeNegX = 0;  ///< cube face -X (left)
constexpr int kCubePosZ = 1;  ///< cube face +Z (front)
constexpr int kCubePosX = 2;  ///< cube face +X (right)
constexpr int kCubeNegZ = 3;  ///< cube face -Z (back)
constexpr int kCubePosY = 4;  ///< cube face +Y (up); BackBufferToTex takes 4 as -Y
constexpr int kCubeNegY = 5;  ///< cube face -Y (down); BackBufferToTex takes 5 as +Y
// Cube-map coordinate generation (SetCubeMode).
constexpr int kCubeReflection = 1;  ///< cube mode: reflection vector (a mirror)
constexpr int kCubeNormal = 2;      ///< cube mode: the normal (diffuse light maps)

// Brush and entity blend codes (BrushBlend, EntityBlend): how the surface meets
// the framebuffer. 0 lets the other brush decide (alpha when both are 0).
constexpr int kBlendAlpha = 1;     ///< blend: by alpha
constexpr int kBlendMultiply = 2;  ///< blend: multiply; forces the blended pass
constexpr int kBlendAdd = 3;       ///< blend: add (scaled by alpha); forces the blended pass
// Fx bits (BrushFX, EntityFX), OR-ed; entity and surface bits add up.
constexpr int kFxFullBright = 1;   ///< fx: ambient (255, 255, 255) instead of the world's
constexpr int kFxVertexColor = 2;  ///< fx: vertex colours instead of the brush colour
constexpr int kFxFlat = 4;         ///< fx: flat shading
constexpr int kFxNoFog = 8;        ///< fx: not fogged
constexpr int kFxNoCull = 16;      ///< fx: both sides drawn
constexpr int kFxForceAlpha = 32;  ///< fx: drawn in the blended pass

constexpr int kProjPerspective = 1;   ///< CameraProjMode: perspective (the default)
constexpr int kProjOrtho = 2;         ///< CameraProjMode: orthographic; other values: none
constexpr int kClsKeep = 0;           ///< CameraClsMode argument: leave the buffer as it is
constexpr int kClsClear = 1;          ///< CameraClsMode argument: clear the buffer
constexpr int kFogOff = 0;            ///< CameraFogMode: no fog (the default)
constexpr int kFogLinear = 1;         ///< CameraFogMode: linear fog over CameraFogRange
constexpr int kLightDirectional = 1;  ///< CreateLight type: directional, along its +z
constexpr int kLightPoint = 2;        ///< CreateLight type: point
constexpr int kLightSpot = 3;         ///< CreateLight type: spot, along its +z
constexpr int kSpriteFaceCamera = 1;  ///< SpriteViewMode: faces the camera (the default)
constexpr int kSpriteFree = 2;        ///< SpriteViewMode: keeps its own rotation

constexpr int kPickNone = 0;         ///< pick mode: not pickable (the default)
constexpr int kPickSphere = 1;       ///< pick mode: a sphere of EntityRadius
constexpr int kPickPolygon = 2;      ///< pick mode: the mesh's triangles, front faces
constexpr int kPickBox = 3;          ///< pick mode: EntityBox
constexpr int kCollideSphere = 1;    ///< collision method: the destination's EntityRadius sphere
constexpr int kCollidePolygon = 2;   ///< collision method: its mesh triangles, front faces
constexpr int kCollideBox = 3;       ///< collision method: its EntityBox
constexpr int kResponseStop = 1;     ///< collision response: stop at the contact
constexpr int kResponseSlide = 2;    ///< collision response: slide along the surface
constexpr int kResponseSlideXZ = 3;  ///< response: slide, no longer horizontally than the motion
/// @}

// ---- Math ----
/// @name Math
/// @{

/// Yaw of the direction (x, y, z), in degrees, -180..180: the yaw RotateEntity
/// takes to face along it. 0 along +z, 90 along -x. Any finite input.
float VectorYaw(float x, float y, float z);
/// Pitch of the direction (x, y, z), in degrees, -90..90: the pitch
/// RotateEntity takes to face along it; positive when it points down (y < 0).
float VectorPitch(float x, float y, float z);
/// @}

// ---- World set-up ----
/// @name World set-up
/// @{

/// Opens the display: `width` x `height` pixels, colour `depth` in bits (0 with
/// a full-screen mode means 16), `mode` kGfxWindow for a window or
/// kGfxFullScreen (0 or 1), `rate` the refresh rate in Hz that Flip(-1) paces
/// to (30 or 60 are usual). Call it once, after AppTitle/AppArgs/CaptureFrames
/// and before creating anything. Returns 0; when the display cannot be opened
/// the reason is written on standard error and GraphicsOpen() stays 0. It also
/// registers the default texture filter ("", kTexColor | kTexMipmapped).
int Graphics3D(int width, int height, int depth, int mode, int rate);
/// Full-scene anti-aliasing by rendering every camera `samples` times with
/// sub-pixel offsets through the accumulation buffer (costs `samples` renders).
/// Counts 1..6, 8, 9, 12 and 16 are supported (1 means 2); 0 switches it off;
/// any other count switches it off too. Returns 0.
int AntiAlias(int samples);
/// Non-zero: front faces are drawn as lines (a wireframe view); 0: filled. Returns 0.
int Wireframe(int enable);
/// The world's ambient light, each component 0..255 (starts at 127.5 each).
/// A mesh with kFxFullBright uses full white instead. Returns 0.
int AmbientLight(float red, float green, float blue);
/// @}

// ---- Overlay ----
/// @name Overlay
/// 2D drawing over the finished 3D frame. Each frame: RenderWorld, then
/// BeginOverlay2D, the 2D drawing, EndOverlay2D, then Flip; strictly in turn.
/// @{

/// Draws `text` in white in the default font with its top-left corner at
/// window pixel (x, y) (y downward); only between BeginOverlay2D and
/// EndOverlay2D. Returns 0.
int Text(int x, int y, const std::string& text);
/// Switches from 3D to 2D drawing (Text, DebugWorld, DebugEntity). Returns 0.
int BeginOverlay2D();
/// Switches back to 3D drawing after BeginOverlay2D. Returns 0.
int EndOverlay2D();
/// @}

// ---- Application services ----
/// @name Application services
/// What a program around the engine needs besides the scene, so that it
/// includes this header alone. Key codes are the classic virtual-key numbers
/// (platform/keys.h); letters and digits are their upper-case characters
/// ('A', '7').
/// @{

constexpr int kKeyBackspace = platform::KEY_BACKSPACE;  ///< key code: Backspace
constexpr int kKeyTab = platform::KEY_TAB;              ///< key code: Tab
constexpr int kKeyEnter = platform::KEY_ENTER;          ///< key code: Return and keypad Enter
constexpr int kKeyEscape = platform::KEY_ESCAPE;        ///< key code: Escape
constexpr int kKeySpace = platform::KEY_SPACE;          ///< key code: Space
constexpr int kKeyLeft = platform::KEY_LEFT;            ///< key code: Left arrow
constexpr int kKeyUp = platform::KEY_UP;                ///< key code: Up arrow
constexpr int kKeyRight = platform::KEY_RIGHT;          ///< key code: Right arrow
constexpr int kKeyDown = platform::KEY_DOWN;            ///< key code: Down arrow
constexpr int kKeyPad0 = platform::KEY_NUM0;  ///< key code: keypad 0; keypad n is kKeyPad0 + n
constexpr int kKeyF1 = platform::KEY_F1;      ///< key code: F1; Fn is kKeyF1 + n - 1, up to F12
/// Modifier key codes: kKeyShift, kKeyControl and kKeyAlt are held while
/// either key of the pair is, and hit by a press of either; the left and
/// right codes name one key. Punctuation keys are named by their place on a
/// US layout, not by the character they type.
constexpr int kKeyShift = platform::KEY_SHIFT;                ///< key code: either Shift
constexpr int kKeyControl = platform::KEY_CONTROL;            ///< key code: either Ctrl
constexpr int kKeyAlt = platform::KEY_ALT;                    ///< key code: either Alt
constexpr int kKeyLShift = platform::KEY_LSHIFT;              ///< key code: left Shift
constexpr int kKeyRShift = platform::KEY_RSHIFT;              ///< key code: right Shift
constexpr int kKeyLControl = platform::KEY_LCONTROL;          ///< key code: left Ctrl
constexpr int kKeyRControl = platform::KEY_RCONTROL;          ///< key code: right Ctrl
constexpr int kKeyLAlt = platform::KEY_LALT;                  ///< key code: left Alt
constexpr int kKeyRAlt = platform::KEY_RALT;                  ///< key code: right Alt (AltGr)
constexpr int kKeyLSystem = platform::KEY_LSYSTEM;            ///< key code: left "Windows"/command
constexpr int kKeyRSystem = platform::KEY_RSYSTEM;            ///< key code: right "Windows"/command
constexpr int kKeyMenu = platform::KEY_MENU;                  ///< key code: application (menu)
constexpr int kKeyCapsLock = platform::KEY_CAPSLOCK;          ///< key code: Caps Lock
constexpr int kKeyNumLock = platform::KEY_NUMLOCK;            ///< key code: Num Lock
constexpr int kKeyScrollLock = platform::KEY_SCROLLLOCK;      ///< key code: Scroll Lock
constexpr int kKeyPause = platform::KEY_PAUSE;                ///< key code: Pause
constexpr int kKeyPrintScreen = platform::KEY_PRINTSCREEN;    ///< key code: Print Screen
constexpr int kKeyInsert = platform::KEY_INSERT;              ///< key code: Insert
constexpr int kKeyDelete = platform::KEY_DELETE;              ///< key code: Delete
constexpr int kKeyHome = platform::KEY_HOME;                  ///< key code: Home
constexpr int kKeyEnd = platform::KEY_END;                    ///< key code: End
constexpr int kKeyPageUp = platform::KEY_PAGEUP;              ///< key code: Page Up
constexpr int kKeyPageDown = platform::KEY_PAGEDOWN;          ///< key code: Page Down
constexpr int kKeyPadMultiply = platform::KEY_NUMMULTIPLY;    ///< key code: keypad *
constexpr int kKeyPadAdd = platform::KEY_NUMADD;              ///< key code: keypad +
constexpr int kKeyPadSubtract = platform::KEY_NUMSUBTRACT;    ///< key code: keypad -
constexpr int kKeyPadDecimal = platform::KEY_NUMDECIMAL;      ///< key code: keypad .
constexpr int kKeyPadDivide = platform::KEY_NUMDIVIDE;        ///< key code: keypad /
constexpr int kKeyF2 = kKeyF1 + 1;                            ///< key code: F2
constexpr int kKeyF3 = kKeyF1 + 2;                            ///< key code: F3
constexpr int kKeyF4 = kKeyF1 + 3;                            ///< key code: F4
constexpr int kKeyF5 = kKeyF1 + 4;                            ///< key code: F5
constexpr int kKeyF6 = kKeyF1 + 5;                            ///< key code: F6
constexpr int kKeyF7 = kKeyF1 + 6;                            ///< key code: F7
constexpr int kKeyF8 = kKeyF1 + 7;                            ///< key code: F8
constexpr int kKeyF9 = kKeyF1 + 8;                            ///< key code: F9
constexpr int kKeyF10 = kKeyF1 + 9;                           ///< key code: F10
constexpr int kKeyF11 = kKeyF1 + 10;                          ///< key code: F11
constexpr int kKeyF12 = kKeyF1 + 11;                          ///< key code: F12
constexpr int kKeySemicolon = platform::KEY_SEMICOLON;        ///< key code: ; (US place)
constexpr int kKeyEquals = platform::KEY_EQUALS;              ///< key code: = (US place)
constexpr int kKeyComma = platform::KEY_COMMA;                ///< key code: , (US place)
constexpr int kKeyMinus = platform::KEY_MINUS;                ///< key code: - (US place)
constexpr int kKeyPeriod = platform::KEY_PERIOD;              ///< key code: . (US place)
constexpr int kKeySlash = platform::KEY_SLASH;                ///< key code: / (US place)
constexpr int kKeyGrave = platform::KEY_GRAVE;                ///< key code: ` (US place)
constexpr int kKeyLeftBracket = platform::KEY_LEFTBRACKET;    ///< key code: [ (US place)
constexpr int kKeyBackslash = platform::KEY_BACKSLASH;        ///< key code: \ (US place)
constexpr int kKeyRightBracket = platform::KEY_RIGHTBRACKET;  ///< key code: ] (US place)
constexpr int kKeyApostrophe = platform::KEY_APOSTROPHE;      ///< key code: ' (US place)
/// How many times `key` was pressed since the last KeyHit of this key (0 if
/// never). Closing the window counts as a hit of kKeyEscape. An unknown code: 0.
int KeyHit(int key);
/// 1 while `key` is held down, else 0 (also for an unknown code).
int KeyDown(int key);
/// Forgets every pending hit and held key. Returns 0.
int FlushKeys();
/// Milliseconds since the program started. In a capture run (CaptureFrames,
/// --capture) the clock is virtual: exactly 1000/rate ms per presented frame.
int Millisecs();
/// Sets the window's title; call it before Graphics3D. Returns 0.
int AppTitle(const std::string& title);
/// 1 once Graphics3D has opened the display; 0 before, or if it could not
/// (Graphics3D then said why on standard error).
int GraphicsOpen();
/// Presents the frame. `sync` -1: paced to Graphics3D's rate; 0: at once;
/// 1: at the display's vertical sync. A capture run never waits, and writes
/// the frame. Returns 0.
int Flip(int sync);
/// Finishes captures and closes the display. Returns 0.
int EndGraphics();
/// Call it before Graphics3D: the clock becomes virtual (exactly 1/rate s a
/// frame, no waiting) and every presented frame is written as
/// DIR/000001.png, 000002.png... Returns 0; -1, with a message, when DIR
/// cannot be made or the display is already open.
int CaptureFrames(const std::string& dir);
/// Reads the options every Corvane program shares and takes them out of argv:
/// "--capture DIR" (CaptureFrames), "--frames N" (AppRunning ends after N
/// presented frames) and "--window" (a window even for a full-screen mode).
/// Returns how many arguments are left, argv[0] included; -1, with a message,
/// for an option without a proper value. Call it before Graphics3D.
int AppArgs(int argc, char** argv);
/// 1 while the frame loop should go on; 0 once Escape has been hit (or the
/// window closed), or after N presented frames with --frames N.
int AppRunning();
/// @}

// ---- Log ----
/// @name Log
/// One log for the engine's messages, to standard error: errors (bad input,
/// misuse, a failed file), warnings, info (notes such as a texture that was
/// not found) and trace (what the model loaders read, line by line). Lines
/// above the log's level are not written. The level starts at warning, or at
/// the value of the environment variable CORVANE_LOG (off, error, warning,
/// info, trace or 0..4) when the program starts.
/// @{

constexpr int kLogOff = 0;      ///< log level: nothing
constexpr int kLogError = 1;    ///< log level: errors only
constexpr int kLogWarning = 2;  ///< log level: errors and warnings (the default)
constexpr int kLogInfo = 3;     ///< log level: and notes
constexpr int kLogTrace = 4;    ///< log level: everything, the loaders' trace included

/// Sets the log's level: `level` 0 (nothing) to 4 (everything, trace
/// included). Returns the level it replaces; -1, with a message naming
/// SetLogLevel and the value, for a number outside 0..4 (the level stays).
int SetLogLevel(int level);
/// @}

// ---- Mouse and window ----
/// @name Mouse and window
/// Positions are display pixels: x right and y down from the display's
/// top-left corner, the coordinates CameraPick and Text take, also when a
/// larger window shows the display scaled. Every query first takes the
/// window's pending events.
/// @{

constexpr int kMouseLeft = 1;    ///< mouse button: left (4 and 5 are the side buttons)
constexpr int kMouseRight = 2;   ///< mouse button: right
constexpr int kMouseMiddle = 3;  ///< mouse button: middle (the wheel pressed)

/// The pointer's x in display pixels (0 at the left edge). Outside the display
/// area (over a bar of a scaled window) it can be negative or reach past
/// GraphicsWidth() - 1. 0 before the pointer has moved over the window.
int MouseX();
/// The pointer's y in display pixels, 0 at the top edge, downward; see MouseX.
int MouseY();
/// The wheel's position in clicks since the program started: +1 per click
/// away from the user, -1 per click towards.
int MouseZ();
/// Display pixels the pointer moved right (negative: left) since the previous
/// MouseXSpeed call, or since MoveMouse or FlushMouse, whichever was last.
int MouseXSpeed();
/// Display pixels the pointer moved down (negative: up); see MouseXSpeed.
int MouseYSpeed();
/// Wheel clicks since the previous MouseZSpeed call (or FlushMouse); signs as MouseZ.
int MouseZSpeed();
/// 1 while `button` (1 left, 2 right, 3 middle, 4 and 5 side) is held, else 0.
/// Another number: 0 and a message naming MouseDown and the number.
int MouseDown(int button);
/// Presses of `button` (1..5, as MouseDown) since the last MouseHit of that
/// button or FlushMouse; the count is then reset. Another number: 0 and a message.
int MouseHit(int button);
/// Forgets presses and held buttons, and starts MouseXSpeed, MouseYSpeed and
/// MouseZSpeed afresh from here. Returns 0.
int FlushMouse();
/// Puts the pointer on display pixel (x, y), clamped to the display, and
/// measures the next MouseXSpeed/MouseYSpeed from there (the usual mouse-look:
/// read the speeds, then move the pointer back to the middle). Returns 0;
/// without an open display nothing moves.
int MoveMouse(int x, int y);
/// Shows the system pointer over the window (the default). Returns 0.
int ShowPointer();
/// Hides the system pointer over the window; may be called before Graphics3D.
/// The position is still tracked. Returns 0.
int HidePointer();
/// The display's width in pixels as opened by Graphics3D; 0 while no display
/// is open. A full-screen window larger than this shows the display scaled.
int GraphicsWidth();
/// The display's height in pixels; see GraphicsWidth.
int GraphicsHeight();
/// Writes the frame drawn so far (RenderWorld, overlays) as a display-sized
/// PNG to `file` (a path, overwritten if it exists). Call it before Flip: after
/// a flip the back buffer holds no defined frame. Returns 0; -1, with a message
/// naming the file, when no display is open or the file cannot be written.
int SaveScreenshot(const std::string& file);
/// @}

// ---- Texture ----
/// @name Texture
/// Images on surfaces. Image files: PNG, JPEG, BMP, and through SDL2_image TGA,
/// PCX and WebP (up to 8192 pixels a side and 64 MiB); GIF is refused (convert
/// it to PNG), as are sizes beyond 16384 a side or 256 MiB. Sizes that are not
/// powers of two are scaled up to the next power of two when uploaded. Loading
/// the same file with the same flags again returns the same texture. A file
/// that is missing or cannot be decoded gives null and one message naming
/// the file.
/// @{
class TTexture;
class TBrush;
/// A blank texture of `width` x `height` pixels (a non-power of two is raised
/// to the next; below 1 counts as 1), `flags` (kTex..., OR-ed; kTexCubeMap
/// makes six square faces) and `frames` animation frames (below 1 counts as 1).
/// Null, with a message, when the size is beyond memory. Fill it with
/// BackBufferToTex or WriteTexture.
TTexture* CreateTexture(int width, int height, int flags, int frames);
/// Loads an image file as a texture with `flags` (kTex..., OR-ed, plus those
/// of every TextureFilter whose text the file name contains). With
/// kTexCubeMap the image is a horizontal strip of six faces in the kCube...
/// order. Null when the file is missing or cannot be decoded.
TTexture* LoadTexture(const std::string& file, int flags);
/// Loads `frame_count` frames of `frame_width` x `frame_height` pixels, cut
/// from one image left to right, then top to bottom, starting at frame
/// `first_frame` (0-based); 0 x 0 takes the whole image as the frame. Pick a
/// frame with EntityTexture or BrushTexture. Null, with a message naming the
/// file, when the frames do not fit the image.
TTexture* LoadAnimTexture(const std::string& file, int flags, int frame_width, int frame_height,
                          int first_frame, int frame_count);
/// Takes the texture out of the cache and frees its pixels; brushes that use
/// it keep it until they drop it. The handle must not be used again. Returns 0.
int FreeTexture(TTexture* texture);
/// How this layer combines with the layers below it: kTexBlend... (1 replace,
/// 2 multiply (the default), 3 add, 4 dot-3, 5 multiply x2). Returns 0.
int TextureBlend(TTexture* texture, int blend);
/// Which texture-coordinate set of the surface's vertices the texture reads:
/// 0 the first set (the default), any other value the second (as
/// VertexTexCoords' coord_set 1; a lightmap layer usually takes it). Returns 0.
int TextureCoords(TTexture* texture, int coords);
/// Repeats the texture: `u_scale` and `v_scale` are texture sizes in
/// texture-coordinate units (2 makes it twice as large; must not be 0). Returns 0.
int ScaleTexture(TTexture* texture, float u_scale, float v_scale);
/// Shifts the texture by (u_pos, v_pos) in texture-coordinate units. Returns 0.
int PositionTexture(TTexture* texture, float u_pos, float v_pos);
/// Turns the texture by `angle` degrees about the coordinate origin. Returns 0.
int RotateTexture(TTexture* texture, float angle);
/// The texture's width in pixels as uploaded (a power of two).
int TextureWidth(TTexture* texture);
/// The texture's height in pixels as uploaded (a power of two).
int TextureHeight(TTexture* texture);
/// The absolute path of the file the texture was loaded from; empty for a
/// created one.
std::string TextureName(TTexture* texture);
/// The texture in layer `index` (0..7) of the brush; null when the layer is
/// empty or out of range.
TTexture* GetBrushTexture(TBrush* brush, int index);
/// Removes every texture filter, including the default one Graphics3D adds
/// (kTexColor | kTexMipmapped for every file). Returns 0.
int ClearTextureFilters();
/// Adds a filter: every texture loaded later whose file name contains
/// `match_text` (case-sensitive; "" matches all) gets `flags` OR-ed into its
/// own. Returns 0.
int TextureFilter(const std::string& match_text, int flags);
/// Chooses the face of a cube map (kCube..., 0..5) that BackBufferToTex and
/// WriteTexture write. Returns 0.
int SetCubeFace(TTexture* texture, int face);
/// How a cube map's coordinates are generated: kCubeReflection (1, the
/// default) or kCubeNormal (2). Returns 0.
int SetCubeMode(TTexture* texture, int mode);
/// Copies the top-left TextureWidth x TextureHeight pixels of the back buffer
/// into mipmap level `mipmap_no` (0 the full size) of `frame` (0-based), or of
/// a cube map's SetCubeFace face (where 4 means -Y and 5 +Y; a face outside
/// 0..5 copies nothing). Render into a viewport of that size first. Returns 0.
int BackBufferToTex(TTexture* texture, int mipmap_no, int frame);
/// Replaces level 0 of `frame` (a cube map: of the face chosen by SetCubeFace,
/// 0 -X, 1 +Z, 2 +X, 3 -Z, 4 +Y, 5 -Y) with TextureWidth x TextureHeight pixels
/// 0xAARRGGBB, top row first. Returns 0; -1, with a message, when the sizes
/// differ or the texture is null.
int WriteTexture(TTexture* texture, const std::vector<std::uint32_t>& argb, int frame);
/// @}

// ---- Brush ----
/// @name Brush
/// A brush is a material: colour, alpha, shininess, blend, fx and up to eight
/// texture layers (0..7). Every entity and every surface has one of its own;
/// PaintEntity, PaintMesh, PaintSurface and CreateSurface copy a brush's values
/// into it. The brushes CreateBrush, LoadBrush, GetEntityBrush and
/// GetSurfaceBrush return belong to the program: nothing in the engine keeps
/// them, and FreeBrush deletes them when they are no longer needed.
/// @{
class TEntity;
class TSurface;
/// A new brush of colour (red, green, blue), each 0..255, opaque, no texture.
TBrush* CreateBrush(float red, float green, float blue);
/// A new white brush with LoadTexture(file, flags) in layer 0 (null there when
/// the file cannot be loaded). `u_scale` and `v_scale` are not used: scale the
/// texture with ScaleTexture.
TBrush* LoadBrush(const std::string& file, int flags, float u_scale, float v_scale);
/// Deletes a brush the program got from CreateBrush, LoadBrush, GetEntityBrush
/// or GetSurfaceBrush (what it painted keeps its copy). The handle must not be
/// used again; null does nothing. Returns 0.
int FreeBrush(TBrush* brush);
/// The brush's colour, each component 0..255. Returns 0.
int BrushColor(TBrush* brush, float red, float green, float blue);
/// The brush's opacity, 0 (invisible) .. 1 (opaque); below 1 the surface is
/// drawn in the blended pass. Returns 0.
int BrushAlpha(TBrush* brush, float alpha);
/// Specular highlight strength, 0 (none) .. 1. Returns 0.
int BrushShininess(TBrush* brush, float shine);
/// Puts `texture` into layer `index` (0..7; others are ignored) and selects
/// its animation frame `frame` (clamped to 0..frames-1). Returns 0.
int BrushTexture(TBrush* brush, TTexture* texture, int frame, int index);
/// How surfaces meet the framebuffer: 0 not set, kBlendAlpha, kBlendMultiply
/// or kBlendAdd. Returns 0.
int BrushBlend(TBrush* brush, int blend);
/// Effect bits, kFx... OR-ed (0 none). Returns 0.
int BrushFX(TBrush* brush, int fx);
/// A new brush copied from the entity's own brush (the one EntityColor,
/// EntityAlpha... set).
TBrush* GetEntityBrush(TEntity* entity);
/// A new brush copied from the surface's brush.
TBrush* GetSurfaceBrush(TSurface* surface);
/// @}

// ---- World update and rendering ----
/// @name World update and rendering
/// @{

/// Empties the world: non-zero `entities` frees every entity (and every
/// collision rule and pick contact); non-zero `textures` frees every cached
/// texture; `brushes` has no effect (brushes free themselves). Handles to what
/// was freed must not be used again. Returns 0.
int ClearWorld(int entities, int brushes, int textures);
/// One step of the world: moves colliding entities and records their
/// contacts (Collisions), then advances every playing animation by its
/// speed x `anim_speed` frames (1 is the normal speed). Returns 0.
int UpdateWorld(float anim_speed);
/// Draws the world through every shown camera, in their EntityOrder. Returns 0.
int RenderWorld();
/// @}

// ---- Entity ----
/// @name Entity
/// What every entity (camera, light, pivot, mesh, sprite, bone) can do: place,
/// turn, scale, parent, show, paint and query it. Children move with their
/// parent; positions and angles are relative to the parent unless `glob` is 1.
/// @{
class TEntity;
class TCamera;
class TLight;
class TPivot;
/// Frees the entity and all its children, taking them out of every list
/// (cameras, lights, collision and pick lists). The handle (and the children's)
/// must not be used again. Returns 0.
int FreeEntity(TEntity* entity);
/// A copy of the entity and its children under `parent` (null: the world),
/// shown, with the original's name, position, rotation and scale values
/// (now relative to `parent`), collision and pick settings. A mesh copy shares
/// its geometry with the original (CopyMesh duplicates it) but has its own
/// brush.
TEntity* CopyEntity(TEntity* entity, TEntity* parent);
/// Puts the entity at (x, y, z) in its parent's space, or the world's when
/// `glob` is 1. Returns 0.
int PositionEntity(TEntity* entity, float x, float y, float z, int glob);
/// Moves the entity by (x, y, z) along its own axes (z is forward, whatever
/// way it faces). Returns 0.
int MoveEntity(TEntity* entity, float x, float y, float z);
/// Moves the entity by (x, y, z) along its parent's axes, or the world's when
/// `glob` is 1, whatever way it faces. Returns 0.
int TranslateEntity(TEntity* entity, float x, float y, float z, int glob);
/// Sets the entity's scale factors (1 is its own size; negative mirrors); with
/// `glob` 1 relative to the world, so the parents' scales are divided out.
/// Returns 0.
int ScaleEntity(TEntity* entity, float x, float y, float z, int glob);
/// Sets the entity's rotation in degrees (pitch about x, yaw about y, roll about
/// z, applied yaw, then pitch, then roll), relative to its parent or, with
/// `glob` 1, to the world. Returns 0.
int RotateEntity(TEntity* entity, float pitch, float yaw, float roll, int glob);
/// Adds (pitch, yaw, roll) degrees to the entity's rotation; always about its
/// own local angles (`glob` has no effect). Returns 0.
int TurnEntity(TEntity* entity, float pitch, float yaw, float roll, int glob);
/// Turns the entity so that its +z axis points at `target`'s position, with
/// `roll` degrees about that axis. Returns 0.
int PointEntity(TEntity* entity, TEntity* target, float roll);
/// The entity's colour, each 0..255, multiplied with its surfaces' colours.
/// Returns 0.
int EntityColor(TEntity* entity, float red, float green, float blue);
/// The entity's opacity, 0..1, multiplied with its surfaces'; below 1 it is
/// drawn in the blended pass, at 0 not at all. Returns 0.
int EntityAlpha(TEntity* entity, float alpha);
/// Specular highlight strength, 0..1. Returns 0.
int EntityShininess(TEntity* entity, float shine);
/// Puts `texture` into layer `index` (0..7) of a mesh's or sprite's own brush,
/// showing animation frame `frame`. On another kind of entity, or with an
/// index out of range: a message and nothing done. Returns 0.
int EntityTexture(TEntity* entity, TTexture* texture, int frame, int index);
/// How the entity meets the framebuffer: kBlendAlpha, kBlendMultiply or
/// kBlendAdd (0 leaves it to the surfaces); a mesh's surfaces take it too.
/// Returns 0.
int EntityBlend(TEntity* entity, int blend);
/// Effect bits, kFx... OR-ed (0 none); they add to the surfaces' bits. Returns 0.
int EntityFX(TEntity* entity, int fx);
/// Fades a mesh out with distance from the camera: opaque nearer than `near`,
/// fading linearly to invisible at `far` and beyond (world units). Returns 0.
int EntityAutoFade(TEntity* entity, float near, float far);
/// Copies the brush's colour, alpha, shininess, blend, fx and texture layers
/// into a mesh's or sprite's own brush (another kind of entity: a message and
/// nothing done). Returns 0.
int PaintEntity(TEntity* entity, TBrush* brush);
/// Drawing order. 0 (the default): opaque meshes first, then blended ones
/// from far to near. A mesh with a positive order is drawn before all of them
/// (higher first: a sky box), a negative one after them (higher first). For a
/// camera the order of rendering: positive first, then 0, then negative.
/// Returns 0.
int EntityOrder(TEntity* entity, int order);
/// Shows the entity again after HideEntity. Returns 0.
int ShowEntity(TEntity* entity);
/// Hides the entity and its children: not drawn, not picked, not colliding;
/// a hidden camera does not render, a hidden light is off. Returns 0.
int HideEntity(TEntity* entity);
/// Gives the entity a name (FindChild, EntityName). Returns 0.
int NameEntity(TEntity* entity, const std::string& name);
/// Attaches the entity to `parent` (null: the world). `glob` 1 keeps its place
/// in the world; otherwise its world position, angles and scale become values
/// relative to the new parent (it moves with it). A parent that is the entity
/// itself or one of its descendants is refused: nothing changes. Returns 0.
int EntityParent(TEntity* entity, TEntity* parent, int glob);
/// The entity's parent; null when it has none.
TEntity* GetParent(TEntity* entity);
/// The entity's x: in the world when `glob` is non-zero, else in its parent's space.
float EntityX(TEntity* entity, int glob);
/// The entity's y: in the world when `glob` is non-zero, else in its parent's space.
float EntityY(TEntity* entity, int glob);
/// The entity's z: in the world when `glob` is non-zero, else in its parent's space.
float EntityZ(TEntity* entity, int glob);
/// The entity's pitch in degrees: in the world when `glob` is non-zero, else
/// as set relative to its parent.
float EntityPitch(TEntity* entity, int glob);
/// The entity's yaw in degrees (-180..180 when `glob` is non-zero).
float EntityYaw(TEntity* entity, int glob);
/// The entity's roll in degrees (-180..180 when `glob` is non-zero).
float EntityRoll(TEntity* entity, int glob);
/// The entity's kind: "Camera", "Light", "Pivot", "Mesh", "Sprite" or "Bone".
std::string EntityClass(TEntity* entity);
/// The entity's name (NameEntity, or the name in its model file); "" if none.
std::string EntityName(TEntity* entity);
/// How many children the entity has (not counting grandchildren).
int CountChildren(TEntity* entity);
/// The entity's `n`-th child, counting from 1; null for n outside 1..CountChildren.
TEntity* GetChild(TEntity* entity, int n);
/// The first descendant (depth first) whose name equals `name` exactly; null
/// if none.
TEntity* FindChild(TEntity* entity, const std::string& name);
/// The distance between the two entities' world positions, in world units.
float EntityDistance(TEntity* entity, TEntity* other);
/// The world yaw, in degrees, that would point `entity` at `other` (its own
/// current yaw is not subtracted).
float DeltaYaw(TEntity* entity, TEntity* other);
/// The world pitch, in degrees, that would point `entity` at `other`.
float DeltaPitch(TEntity* entity, TEntity* other);
/// Element (row, col), each 0..3, of the entity's world matrix (OpenGL's
/// right-handed form: row 3 holds the translation, so (3, 1) is the world y
/// and (3, 2) minus the world z). Out of range: a message and 0.
float GetMatElement(TEntity* entity, int row, int col);
/// Sets the radius, in the mesh's own units, of the sphere used to cull it
/// against the camera's view, instead of the one worked out from its bounds
/// (for meshes whose vertices are moved by hand). Returns 0.
int MeshCullRadius(TEntity* entity, float radius);
/// The entity's x scale: its own (ScaleEntity) or, with `glob` 1, times all
/// its parents'.
float EntityScaleX(TEntity* entity, int glob);
/// The entity's y scale: its own or, with `glob` 1, times all its parents'.
float EntityScaleY(TEntity* entity, int glob);
/// The entity's z scale: its own or, with `glob` 1, times all its parents'.
float EntityScaleZ(TEntity* entity, int glob);
/// Transforms the point (x, y, z) from `src`'s space to `dest`'s (either may
/// be null: the world); read the result with TFormedX/Y/Z. Returns 0.
int TFormPoint(float x, float y, float z, TEntity* src, TEntity* dest);
/// As TFormPoint for a direction: rotation and scale, no translation. Returns 0.
int TFormVector(float x, float y, float z, TEntity* src, TEntity* dest);
/// As TFormVector, then normalised to length 1. Returns 0.
int TFormNormal(float x, float y, float z, TEntity* src, TEntity* dest);
/// x of the last TFormPoint, TFormVector or TFormNormal (0 before any).
float TFormedX();
/// y of the last TFormPoint, TFormVector or TFormNormal (0 before any).
float TFormedY();
/// z of the last TFormPoint, TFormVector or TFormNormal (0 before any).
float TFormedZ();
/// @}

// ---- Animation ----
/// @name Animation
/// Skinned and keyframed meshes loaded with LoadAnimMesh from B3D files. Times
/// are in frames; sequence 0 is the whole animation, ExtractAnimSeq adds
/// others (1, 2, ...). Modes: 0 stop after the next pose, 1 loop, 2 ping-pong,
/// 3 once; UpdateWorld(f) advances the time by speed x f per call. A positive
/// transition blends from the current pose over that many updates. A sequence
/// number the entity does not have: a message and nothing done.
/// @{

/// Adds a sequence spanning frames `first_frame`..`last_frame` of sequence
/// `seq` (counted from that sequence's first frame; 0: the whole animation).
/// Returns the new sequence's number.
int ExtractAnimSeq(TEntity* entity, int first_frame, int last_frame, int seq);
/// Plays sequence `seq` in `mode` (0 stop, 1 loop, 2 ping-pong, 3 once) at
/// `speed` frames per UpdateWorld(1) (negative plays backwards), blending
/// into it over `transition` updates (0: at once). Returns 0.
int Animate(TEntity* entity, int mode, float speed, int seq, int transition);
/// Poses the entity at once at `time` frames into sequence `seq` (wrapped
/// into the sequence) and stops playing. Returns 0.
int SetAnimTime(TEntity* entity, float time, int seq);
/// The number of the sequence last given to Animate or SetAnimTime (0 at first).
int AnimSeq(TEntity* entity);
/// The current sequence's length in frames: its last frame minus its first.
int AnimLength(TEntity* entity);
/// Frames since the current sequence's first; 0 while stopped or blending.
float AnimTime(TEntity* entity);
/// 1 while the entity is playing or blending into a sequence, else 0.
int Animating(TEntity* entity);
/// @}

// ---- Collision ----
/// @name Collision
/// UpdateWorld moves every shown entity with a collision type (1..99) from where
/// the last update left it to where it now is, as an ellipsoid (EntityRadius),
/// against the destinations its type's rules name. Methods: 1 sphere, 2 mesh
/// triangles (front faces), 3 box (EntityBox, turned but not scaled). Responses:
/// 1 stop, 2 slide, 3 slide no longer horizontally than the motion was (so
/// gravity alone does not slide a walker down a slope). Contact read-outs are
/// 1-based (1..CountCollisions) and describe the last update; out of range
/// they give 0 or null.
/// @{

/// Removes every collision rule (entities keep their types). Returns 0.
int ClearCollisions();
/// Adds a rule: entities of type `src_type` (1..99) moving into entities of
/// type `des_type` (1..99) meet them as `method` (kCollide...: 1 sphere,
/// 2 triangles, 3 box) and respond with `response` (kResponse...: 1 stop,
/// 2 slide, 3 slide XZ). The same pair again replaces its rule. Types, methods
/// or responses out of range: a message and no rule. Returns 0.
int Collisions(int src_type, int des_type, int method, int response);
/// Forgets the entity's contacts and its previous position: the next motion
/// starts where it is now (use it after PositionEntity for a jump, not a
/// walk). Returns 0.
int ResetEntity(TEntity* entity);
/// The entity's collision and pick ellipsoid: `rx` across, `ry` up and down
/// (0: a sphere of rx), in world units. Returns 0.
int EntityRadius(TEntity* entity, float rx, float ry);
/// The entity's collision and pick box: corner (x, y, z) and size w x h x d in
/// its own space (turned with it, not scaled). Returns 0.
int EntityBox(TEntity* entity, float x, float y, float z, float w, float h, float d);
/// Gives the entity collision type `type` (1..99; 0: none), and its whole
/// subtree too when `recursive` is 1. Outside 0..99: a message, nothing
/// changed. Returns 0.
int EntityType(TEntity* entity, int type, int recursive);
/// The entity's collision type (0: none).
int GetEntityType(TEntity* entity);
/// The entity of type `type` that this entity touched in the last update
/// (either side of a contact); null if none.
TEntity* EntityCollided(TEntity* entity, int type);
/// How many contacts the entity had in the last update.
int CountCollisions(TEntity* entity);
/// World x of contact `index` (1..CountCollisions).
float CollisionX(TEntity* entity, int index);
/// World y of contact `index` (1..CountCollisions).
float CollisionY(TEntity* entity, int index);
/// World z of contact `index` (1..CountCollisions).
float CollisionZ(TEntity* entity, int index);
/// x of the unit normal of the surface met at contact `index`.
float CollisionNX(TEntity* entity, int index);
/// y of the unit normal of the surface met at contact `index`.
float CollisionNY(TEntity* entity, int index);
/// z of the unit normal of the surface met at contact `index`.
float CollisionNZ(TEntity* entity, int index);
/// How far along the motion contact `index` happened, 0 (start) .. 1 (end).
float CollisionTime(TEntity* entity, int index);
/// The entity met at contact `index`.
TEntity* CollisionEntity(TEntity* entity, int index);
/// The surface met at contact `index`; null for sphere and box contacts.
TSurface* CollisionSurface(TEntity* entity, int index);
/// The triangle (0-based, within CollisionSurface) met at contact `index`; 0
/// for sphere and box contacts.
int CollisionTriangle(TEntity* entity, int index);
/// @}

// ---- Picking ----
/// @name Picking
/// A pick finds the first shown pickable entity a line meets (a sphere of
/// `radius` swept along it; 0 is a ray) and keeps the contact for the Picked*
/// read-outs until the next pick that finds something (a pick that finds nothing
/// only sets PickedEntity null and PickedTime 1). Pick modes: 0 not pickable,
/// 1 sphere (EntityRadius), 2 mesh triangles, front faces only, 3 box (EntityBox).
/// After a sphere or box contact PickedSurface is null and PickedTriangle 0.
/// @{

/// Makes the entity pickable as `mode` (kPick...: 0 not pickable, 1 sphere,
/// 2 triangles, 3 box). `obscurer` is kept with the entity (CopyEntity copies
/// it) but changes nothing: every pickable entity blocks EntityVisible. A mode
/// outside 0..3: a message, nothing changed. Returns 0.
int EntityPickMode(TEntity* entity, int mode, int obscurer);
/// Picks through window pixel (x, y), y downward, with the view of the
/// camera's last render, from its near to its far plane. Returns the entity
/// met, or null (also before the camera's first render).
TEntity* CameraPick(TCamera* cam, float x, float y);
/// Picks from the entity's world position `range` units along its +z axis.
/// Returns the entity met, or null.
TEntity* EntityPick(TEntity* entity, float range);
/// Picks from the world point (x, y, z) to (x + dx, y + dy, z + dz) with a
/// sphere of `radius` (0: a ray). Returns the entity met, or null.
TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius);
/// 1 when nothing pickable blocks the line between the two entities' world
/// positions (`dest` itself may be met), else 0. Leaves the Picked* values as
/// they were.
int EntityVisible(TEntity* src, TEntity* dest);
/// World x of the last pick's contact.
float PickedX();
/// World y of the last pick's contact.
float PickedY();
/// World z of the last pick's contact.
float PickedZ();
/// x of the unit normal of the surface the last pick met.
float PickedNX();
/// y of the unit normal of the surface the last pick met.
float PickedNY();
/// z of the unit normal of the surface the last pick met.
float PickedNZ();
/// Where along the last pick's line the contact is: 0 at its start, 1 at its
/// end (1 when it found nothing).
float PickedTime();
/// The entity the last pick found; null when it found nothing.
TEntity* PickedEntity();
/// The surface the last pick met; null for sphere and box contacts.
TSurface* PickedSurface();
/// The triangle the last pick met, 0-based within PickedSurface.
int PickedTriangle();
/// @}

// ---- Debug overlay ----
/// @name Debug overlay
/// The keypad-driven scene inspector (TDebug), drawn between BeginOverlay2D and
/// EndOverlay2D: keypad +/- walk the entity's descendants, * and / its surfaces,
/// 0 toggles the markers, 1..5 choose the page.
/// @{

/// Writes the world's entity counts (entities, cameras, lights, pivots,
/// meshes, sprites, bones) on the overlay. Returns 0.
int DebugWorld();
/// Shows the inspector for `entity` (its descendants, surfaces, brushes and,
/// with a camera, how it is seen) and reads the keypad. Returns the selected
/// descendant, or `entity` itself; null when `entity` is null.
TEntity* DebugEntity(TEntity* entity, TCamera* camera);
/// @}

// ---- Camera ----
/// @name Camera
/// A camera renders the world into its viewport on each RenderWorld, looking
/// along its +z axis. A new one covers the whole window with a 90-degree
/// horizontal field of view, range 1..1000, clearing to black.
/// @{

/// A new camera under `parent` (null: the world), covering the whole window.
TCamera* CreateCamera(TEntity* parent);
/// The camera's viewport: `width` x `height` pixels with its top-left corner at
/// window pixel (x, y), y downward. Returns 0.
int CameraViewport(TCamera* cam, int x, int y, int width, int height);
/// The colour the camera clears to, each 0..255. Returns 0.
int CameraClsColor(TCamera* cam, float red, float green, float blue);
/// Whether the camera clears the colour buffer (`color` 1) and the depth buffer
/// (`zbuffer` 1) before drawing; 0 leaves it (to draw over another camera's
/// picture). Returns 0.
int CameraClsMode(TCamera* cam, int color, int zbuffer);
/// The nearest and farthest distances drawn, in world units (0 < near < far).
/// Returns 0.
int CameraRange(TCamera* cam, float near, float far);
/// Magnification: the horizontal field of view is 2 x atan(1 / zoom), so 1
/// (the default) is 90 degrees and 2 makes things twice as large (about 53
/// degrees). Must be above 0. Returns 0.
int CameraZoom(TCamera* cam, float zoom);
/// kProjPerspective (1, the default) or kProjOrtho (2: parallel, the volume
/// the size of the near plane); another value renders with no projection. Returns 0.
int CameraProjMode(TCamera* cam, int mode);
/// kFogLinear (any value above 0) or kFogOff (0) for this camera's renders.
/// Returns 0.
int CameraFogMode(TCamera* cam, int mode);
/// The fog's colour, each 0..255. Returns 0.
int CameraFogColor(TCamera* cam, float red, float green, float blue);
/// Fog starts at distance `near` and is full at `far`, in world units. Returns 0.
int CameraFogRange(TCamera* cam, float near, float far);
/// Projects the world point (x, y, z) with the view of the camera's last
/// render; read the result with ProjectedX/Y/Z. Returns 0.
int CameraProject(TCamera* cam, float x, float y, float z);
/// Whether the entity's bounding sphere is in the view of the camera's last
/// render: 0 when it is out of view, else how far the sphere's far side lies
/// beyond the near plane in whole world units (so a sphere within a unit of
/// the near plane also gives 0).
int EntityInView(TEntity* entity, TCamera* cam);
/// x of the last CameraProject, in pixels from the viewport's left edge.
float ProjectedX();
/// y of the last CameraProject, in pixels down from the viewport's top edge.
float ProjectedY();
/// Depth of the last CameraProject: 0 at the near plane .. 1 at the far plane.
float ProjectedZ();
/// @}

// ---- Light and pivot ----
/// @name Light and pivot
/// Up to eight lights at a time; a light shines along its +z axis. A pivot is
/// an invisible entity for grouping, aiming and attaching.
/// @{

/// A new light of `type` (kLightDirectional 1, kLightPoint 2, kLightSpot 3)
/// under `parent` (null: the world), white, range 1000, cone 90 degrees. Null
/// when eight lights exist already.
TLight* CreateLight(int type, TEntity* parent);
/// The distance, in world units, at which a point or spot light's intensity is
/// 1 (it falls off as range / distance). Must be above 0. Returns 0.
int LightRange(TLight* light, float range);
/// The light's colour, each 0..255 (white by default). Returns 0.
int LightColor(TLight* light, float red, float green, float blue);
/// A spot light's cone, as full angles in degrees: `outer` (0..180) bounds the
/// lit area; `inner` is kept but not used in drawing. Returns 0.
int LightConeAngles(TLight* light, float inner, float outer);
/// A new pivot under `parent` (null: the world).
TPivot* CreatePivot(TEntity* parent);
/// @}

// ---- Loading ----
/// @name Loading
/// The reader is chosen by content: a file starting with a 3DS main chunk is
/// read as 3DS (no parent), one starting with "BB3D" as B3D (its hierarchy
/// under `parent`); the name's ending breaks a tie. A missing file gives a
/// unit cube and a message. LoadMesh flattens the result into one mesh under
/// `parent`. Null, with a message naming the file, when it is not a model.
/// Texture files a model names are looked for beside it; one that is missing
/// or cannot be decoded is named in a message and its layer stays empty.
/// @{
class TMesh;
/// Loads a 3DS or B3D model as one mesh under `parent` (null: the world),
/// every part's transform baked into the vertices; no animation.
TMesh* LoadMesh(const std::string& file, TEntity* parent);
/// Loads a 3DS or B3D model keeping its hierarchy of meshes and bones, and its
/// animation (Animate). Returns the root.
TMesh* LoadAnimMesh(const std::string& file, TEntity* parent);
/// @}

// ---- Mesh ----
/// @name Mesh
/// A mesh is an entity made of surfaces. Primitives span -1..1 on each axis.
/// Functions marked "this group returns null" change the mesh in place.
/// @{
class TMesh;
/// A new empty mesh under `parent` (null: the world); add CreateSurface.
TMesh* CreateMesh(TEntity* parent);
/// A new cube from (-1, -1, -1) to (1, 1, 1) under `parent`, each face
/// textured 0..1.
TMesh* CreateCube(TEntity* parent);
/// A new sphere of radius 1 under `parent`; `segments` 2..100 around
/// (8 is coarse, 32 smooth), else null.
TMesh* CreateSphere(int segments, TEntity* parent);
/// A new cylinder of radius 1 from y -1 to 1 under `parent`; `segments`
/// 3..100 around, else null; `solid` 1 adds the end caps.
TMesh* CreateCylinder(int segments, int solid, TEntity* parent);
/// A new cone of radius 1 from y -1 (base) to its tip at y 1 under `parent`;
/// `segments` 3..100 around, else null; `solid` 1 adds the base.
TMesh* CreateCone(int segments, int solid, TEntity* parent);
/// A new mesh under `parent` with a copy of the mesh's geometry (surfaces with
/// the same brush are merged). The copy has none of the original's
/// transform or entity settings.
TMesh* CopyMesh(TMesh* mesh, TEntity* parent);
/// Appends a copy of `mesh`'s surfaces to `target` (into the surface with an
/// equal brush where there is one). Returns null.
TMesh* AddMesh(TMesh* mesh, TMesh* target);
/// Turns every triangle inside out (for a sky box seen from within). Returns null.
TMesh* FlipMesh(TMesh* mesh);
/// Paints every surface with a copy of `brush`. Returns null.
TMesh* PaintMesh(TMesh* mesh, TBrush* brush);
/// Scales and moves the vertices so that the mesh fills the box with corner
/// (x, y, z) and size `width` x `height` x `depth`; `uniform` 1 keeps its
/// proportions (centred in the box). Returns null.
TMesh* FitMesh(TMesh* mesh, float x, float y, float z, float width, float height, float depth,
               int uniform);
/// Multiplies every vertex position by (sx, sy, sz). Returns null.
TMesh* ScaleMesh(TMesh* mesh, float sx, float sy, float sz);
/// Turns every vertex and normal by (pitch, yaw, roll) degrees. Returns null.
TMesh* RotateMesh(TMesh* mesh, float pitch, float yaw, float roll);
/// Moves every vertex by (dx, dy, dz). Returns null.
TMesh* PositionMesh(TMesh* mesh, float dx, float dy, float dz);
/// Recomputes smooth vertex normals from the triangles, per surface (vertices
/// at the same position share one normal). Call it after building a surface
/// by hand. Returns 0.
int UpdateNormals(TMesh* mesh);
/// A new empty surface of the mesh, with a copy of `brush` (null: a white one).
TSurface* CreateSurface(TMesh* mesh, TBrush* brush);
/// The mesh's size along x, in its own units (before ScaleEntity).
float MeshWidth(TMesh* mesh);
/// The mesh's size along y, in its own units.
float MeshHeight(TMesh* mesh);
/// The mesh's size along z, in its own units.
float MeshDepth(TMesh* mesh);
/// How many surfaces the mesh has.
int CountSurfaces(TMesh* mesh);
/// The mesh's surface `index`, counting from 1.
TSurface* GetSurface(TMesh* mesh, int index);
/// The first surface whose brush matches `brush` (colour, alpha, shininess,
/// blend, fx and textures); null if none.
TSurface* FindSurface(TMesh* mesh, TBrush* brush);
/// @}

// ---- Surface ----
/// @name Surface
/// Coordinates in the caller's left-handed space; vertex and triangle numbers
/// 0-based; colours 0..255 with alpha 0..1. A vertex or triangle number out of
/// range: a message, nothing changed, 0 returned.
/// @{

/// Removes the surface's vertices (`clear_verts` 1) and/or triangles
/// (`clear_tris` 1). Returns 0.
int ClearSurface(TSurface* surf, int clear_verts, int clear_tris);
/// Adds a vertex at (x, y, z) with texture coordinates (u, v) in the first set
/// (`w` is not used), white, normal (0, 0, 0). Returns its number.
int AddVertex(TSurface* surf, float x, float y, float z, float u, float v, float w);
/// Adds a triangle of vertices v0, v1, v2, clockwise as seen from its front.
/// Returns the triangle count after it (the new triangle's number + 1).
int AddTriangle(TSurface* surf, int v0, int v1, int v2);
/// How many vertices the surface has.
int CountVertices(TSurface* surf);
/// How many triangles the surface has.
int CountTriangles(TSurface* surf);
/// Replaces the surface's brush with a copy of `brush`. Returns 0.
int PaintSurface(TSurface* surf, TBrush* brush);
/// The vertex number at `corner` (0..2) of triangle `tri`.
int TriangleVertex(TSurface* surf, int tri, int corner);
/// Moves vertex `vid` to (x, y, z). Returns 0.
int VertexCoords(TSurface* surf, int vid, float x, float y, float z);
/// Sets vertex `vid`'s normal (should be of length 1). Returns 0.
int VertexNormal(TSurface* surf, int vid, float nx, float ny, float nz);
/// Sets vertex `vid`'s colour (r, g, b 0..255) and alpha `a` (0..1); it shows
/// with kFxVertexColor. Returns 0.
int VertexColor(TSurface* surf, int vid, float r, float g, float b, float a);
/// Sets vertex `vid`'s texture coordinates (u, v) in `coord_set` 0 or 1 (other
/// sets change nothing; `w` is not used). Returns 0.
int VertexTexCoords(TSurface* surf, int vid, float u, float v, float w, int coord_set);
/// x of vertex `vid`.
float VertexX(TSurface* surf, int vid);
/// y of vertex `vid`.
float VertexY(TSurface* surf, int vid);
/// z of vertex `vid`.
float VertexZ(TSurface* surf, int vid);
/// x of vertex `vid`'s normal.
float VertexNX(TSurface* surf, int vid);
/// y of vertex `vid`'s normal.
float VertexNY(TSurface* surf, int vid);
/// z of vertex `vid`'s normal.
float VertexNZ(TSurface* surf, int vid);
/// Red of vertex `vid`, 0..255 (255 for a new vertex).
float VertexRed(TSurface* surf, int vid);
/// Green of vertex `vid`, 0..255.
float VertexGreen(TSurface* surf, int vid);
/// Blue of vertex `vid`, 0..255.
float VertexBlue(TSurface* surf, int vid);
/// Alpha of vertex `vid`, 0..1.
float VertexAlpha(TSurface* surf, int vid);
/// u of vertex `vid` in `coord_set` 0 or 1; 0 for other sets.
float VertexU(TSurface* surf, int vid, int coord_set);
/// v of vertex `vid` in `coord_set` 0 or 1; 0 for other sets.
float VertexV(TSurface* surf, int vid, int coord_set);
/// Always 0: vertices keep no w.
float VertexW(TSurface* surf, int vid, int coord_set);
/// @}

// ---- Sprite ----
/// @name Sprite
/// A sprite is a mesh of one textured quad, 2 x 2 units (-1..1 on its x and y),
/// drawn full-bright and turned to face the camera.
/// @{
class TSprite;
/// A new untextured sprite under `parent` (null: the world).
TSprite* CreateSprite(TEntity* parent);
/// A new sprite under `parent` textured with LoadTexture(file, tex_flags);
/// without kTexAlpha or kTexMasked it blends additively (black is clear).
TSprite* LoadSprite(const std::string& file, int tex_flags, TEntity* parent);
/// Turns the sprite by `angle` degrees in the view plane. Returns 0.
int RotateSprite(TSprite* sprite, float angle);
/// The sprite's half-width `x` and half-height `y` in world units (1, 1: a
/// 2 x 2 quad). Returns 0.
int ScaleSprite(TSprite* sprite, float x, float y);
/// The point of the quad, in quad units (-1..1), that sits at the sprite's
/// position: (0, 0) the centre, (-1, -1) the bottom-left corner. Returns 0.
int HandleSprite(TSprite* sprite, float x, float y);
/// kSpriteFree (2): the sprite keeps its own rotation (RotateEntity) and
/// ignores its angle and handle; any other value faces the camera. Returns 0.
int SpriteViewMode(TSprite* sprite, int mode);
/// @}

}  // namespace corvane
