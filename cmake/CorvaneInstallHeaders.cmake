# Run by `cmake --install`: installs the engine's public interface, corvane.h,
# with the headers it includes, followed from file to file, and nothing else,
# all under <prefix>/include/corvane. A program puts <prefix>/include on its
# include path and writes #include <corvane/corvane.h>: the only name the
# package adds to that path is "corvane". The headers' own includes
# ("engine/entity.h") are written as "corvane/engine/entity.h" on the way.
# A header of that set which reaches GLEW, SDL or a private header
# (*_internal.h) stops the install: the public interface must not depend on them.
#
# Inputs: CORVANE_SOURCE_DIR (the source tree), CORVANE_INCLUDE_DEST (absolute
# destination folder; DESTDIR is honoured by file(INSTALL)), CORVANE_STAGE_DIR
# (a scratch folder in the build tree for the rewritten headers).
cmake_policy(VERSION 3.25)

set(queue "engine/corvane.h")
set(seen "")
while(queue)
  list(POP_FRONT queue header)
  if(header IN_LIST seen)
    continue()
  endif()
  list(APPEND seen "${header}")
  if(header MATCHES "_internal\\.h$")
    message(FATAL_ERROR "Corvane install: the public headers reach the private ${header}")
  endif()
  file(STRINGS "${CORVANE_SOURCE_DIR}/${header}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*<(GL/|SDL)")
      message(FATAL_ERROR "Corvane install: ${header} includes a GL or SDL header (${line}); "
                          "the public headers must not")
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name "${CMAKE_MATCH_1}")
      if(NOT EXISTS "${CORVANE_SOURCE_DIR}/${name}")
        message(FATAL_ERROR "Corvane install: ${header} includes \"${name}\", which is not a "
                            "path from the source root")
      endif()
      list(APPEND queue "${name}")
    endif()
  endforeach()
endwhile()

foreach(header IN LISTS seen)
  if(header STREQUAL "engine/corvane.h")
    set(dest "${CORVANE_INCLUDE_DEST}")
  else()
    get_filename_component(dir "${header}" DIRECTORY)
    set(dest "${CORVANE_INCLUDE_DEST}/${dir}")
  endif()
  file(READ "${CORVANE_SOURCE_DIR}/${header}" text)
  string(REGEX REPLACE "(#[ \t]*include[ \t]*)\"([^\"]+)\"" "\\1\"corvane/\\2\"" text "${text}")
  set(staged "${CORVANE_STAGE_DIR}/${header}")
  file(WRITE "${staged}" "${text}")
  file(INSTALL DESTINATION "${dest}" TYPE FILE FILES "${staged}")
endforeach()
