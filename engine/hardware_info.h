// THardwareInfo: what the OpenGL implementation offers, probed once when the
// display is set up, and a plain-text report of it (standard output or the log
// file "CorvaneLog.txt", CR LF line ends).
#pragma once

#include <string>
#include <vector>

namespace corvane {

class THardwareInfo {
 public:
  static std::string vendor;
  static std::string renderer;
  static std::string ogl_version;
  static std::string extensions;  // the GL_EXTENSIONS string, space separated

  static int vbo_support;               // GL_ARB_vertex_buffer_object
  static int tex_compression_position;  // position of GL_ARB_texture_compression, -1 if absent
  static int s3tc_support;              // GL_EXT_texture_compression_s3tc
  static int anisotropy_position;       // position of GL_EXT_texture_filter_anisotropic, -1
  static int multitex_support;          // GL_ARB_multitexture
  static int tex_combine_support;       // GL_EXT_texture_env_combine
  static int cube_map_support;          // GL_ARB_texture_cube_map
  static int depth_texture_support;     // GL_ARB_depth_texture
  static int vertex_program_support;    // GL_ARB_vertex_program
  static int fragment_program_support;  // GL_ARB_fragment_program
  static int shader_support;            // GL_ARB_shader_objects, and both shader kinds
  static int vertex_shader_support;     // GL_ARB_vertex_shader
  static int fragment_shader_support;   // GL_ARB_fragment_shader
  static int shading_language_support;  // GL_ARB_shading_language_100

  static int max_tex_units;
  static int max_tex_size;
  static int hw_max_lights;

  // Reads the strings and limits from the current GL context and derives the flags.
  static int GetInfo();
  // Sets every flag from an extension string (case-sensitive substring tests).
  static void ParseExtensions(const std::string& ext);
  // The report, one entry per line. Extension names are the runs ending at a
  // space, so a name after the last space is not listed.
  static std::vector<std::string> ReportLines();
  // Non-zero: writes the report to "CorvaneLog.txt" in the current directory;
  // 0: prints it to standard output.
  static int DisplayInfo(int to_log);
};

}  // namespace corvane
