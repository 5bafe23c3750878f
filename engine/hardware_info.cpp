// THardwareInfo: the GL implementation's strings, limits and extension flags,
// and the report written to standard output or "CorvaneLog.txt".
#include "engine/hardware_info.h"

#include <GL/glew.h>

#include "platform/files.h"
#include "platform/log.h"  // Print

namespace corvane {

// Each static holds what the last GetInfo read; before GetInfo runs, the strings are empty and the
// numbers are 0.
std::string THardwareInfo::vendor;
std::string THardwareInfo::renderer;
std::string THardwareInfo::ogl_version;
std::string THardwareInfo::extensions;
int THardwareInfo::vbo_support = 0;
int THardwareInfo::tex_compression_position = 0;
int THardwareInfo::s3tc_support = 0;
int THardwareInfo::anisotropy_position = 0;
int THardwareInfo::multitex_support = 0;
int THardwareInfo::tex_combine_support = 0;
int THardwareInfo::cube_map_support = 0;
int THardwareInfo::depth_texture_support = 0;
int THardwareInfo::vertex_program_support = 0;
int THardwareInfo::fragment_program_support = 0;
int THardwareInfo::shader_support = 0;
int THardwareInfo::vertex_shader_support = 0;
int THardwareInfo::fragment_shader_support = 0;
int THardwareInfo::shading_language_support = 0;
int THardwareInfo::max_tex_units = 0;
int THardwareInfo::max_tex_size = 0;
int THardwareInfo::hw_max_lights = 0;

namespace {

// A null result from glGetString becomes an empty string, so ParseExtensions finds nothing and
// ReportLines lists no extensions instead of failing.
std::string GLString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

// v starts at 0, so a query that GL rejects leaves the limit at 0 rather than an undefined value.
int GLInt(GLenum name) {
  GLint v = 0;
  glGetIntegerv(name, &v);
  return v;
}

}  // namespace

void THardwareInfo::ParseExtensions(const std::string& ext) {
  extensions = ext;
  // These are plain substring tests, so a name that sits inside a longer extension name also
  // counts as present.
  auto has = [&](const char* name) { return ext.find(name) != std::string::npos ? 1 : 0; };
  // Gives the byte offset of the first match, so an extension at the very start of the string
  // gives 0; test these fields with >= 0, not as true or false.
  auto position = [&](const char* name) {
    const auto at = ext.find(name);
    return at == std::string::npos ? -1 : static_cast<int>(at);
  };
  vbo_support = has("GL_ARB_vertex_buffer_object");
  tex_compression_position = position("GL_ARB_texture_compression");
  s3tc_support = has("GL_EXT_texture_compression_s3tc");
  anisotropy_position = position("GL_EXT_texture_filter_anisotropic");
  multitex_support = has("GL_ARB_multitexture");
  tex_combine_support = has("GL_EXT_texture_env_combine");
  cube_map_support = has("GL_ARB_texture_cube_map");
  depth_texture_support = has("GL_ARB_depth_texture");
  vertex_program_support = has("GL_ARB_vertex_program");
  fragment_program_support = has("GL_ARB_fragment_program");
  shader_support = has("GL_ARB_shader_objects");
  vertex_shader_support = has("GL_ARB_vertex_shader");
  fragment_shader_support = has("GL_ARB_fragment_shader");
  shading_language_support = has("GL_ARB_shading_language_100");
  // Shader support needs all three extensions. For example, shader objects plus only the vertex
  // shader leaves shader_support at 0, even though the first test set it to 1.
  if (vertex_shader_support != 1 || fragment_shader_support != 1) shader_support = 0;
}

int THardwareInfo::GetInfo() {
  vendor = GLString(GL_VENDOR);
  renderer = GLString(GL_RENDERER);
  ogl_version = GLString(GL_VERSION);
  ParseExtensions(GLString(GL_EXTENSIONS));
  max_tex_units = GLInt(GL_MAX_TEXTURE_UNITS);
  max_tex_size = GLInt(GL_MAX_TEXTURE_SIZE);
  hw_max_lights = GLInt(GL_MAX_LIGHTS);
  return 0;
}

std::vector<std::string> THardwareInfo::ReportLines() {
  std::vector<std::string> lines = {
      "Corvane Hardwareinfo:",
      "",
      "Vendor:         " + vendor,
      "Renderer:       " + renderer,
      "OpenGL-Version: " + ogl_version,
      "",
      "Max Texture Units: " + std::to_string(max_tex_units),
      "Max Texture Size:  " + std::to_string(max_tex_size),
      "Max Lights:        " + std::to_string(hw_max_lights),
      "",
      "OpenGL Extensions:",
  };
  // Each name runs up to the next space. For example, "A B " yields "A" and "B", and two spaces in
  // a row give an empty line.
  std::string::size_type start = 0;
  for (auto space = extensions.find(' '); space != std::string::npos;
       space = extensions.find(' ', start)) {
    lines.push_back(extensions.substr(start, space - start));
    start = space + 1;
  }
  lines.push_back("");
  lines.push_back("- Ready -");
  return lines;
}

int THardwareInfo::DisplayInfo(int to_log) {
  const std::vector<std::string> lines = ReportLines();
  // Any non-zero value selects the file. Writing it there and printing it are mutually exclusive.
  if (to_log != 0) {
    platform::WriteTextFileCRLF("CorvaneLog.txt", lines);  // reports its own failure
  } else {
    for (const auto& line : lines) platform::Print(line);
  }
  return 0;
}

}  // namespace corvane
