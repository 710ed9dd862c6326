# Toolchain of the web preset: the Emscripten found on PATH (Debian's package puts emcc in
# /usr/bin as a link into its own folder, where its CMake platform file lives).
find_program(RUVO_EMCC emcc)
if(NOT RUVO_EMCC)
  message(FATAL_ERROR "emcc is not on PATH: scripts/ensure-packages --web installs Emscripten")
endif()
file(REAL_PATH ${RUVO_EMCC} emcc_file)
get_filename_component(emscripten_root ${emcc_file} DIRECTORY)
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten's JavaScript passes need Debian's node-acorn, which a Node.js from outside
# Debian does not look for in Debian's module folder.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env --modify NODE_PATH=path_list_prepend:/usr/share/nodejs)
endif()
