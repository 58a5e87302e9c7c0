# The layers of the game, one static library each, with walls that the build enforces.
#
# Every source includes its headers by their path from the repository root ("game/level/GameManager.h").
# The root itself is on no include path: each layer gets an include root of its own in the build folder,
# holding links to its own headers only, and a target sees a layer's headers only when it links that
# layer. A layer links only the layers below it, so an include across a wall ("game/level/..." from
# engine code, "backends/..." from a game part) fails to build with "No such file or directory".
#
#   pixelhaul_layer(<target> <folder> [RECURSE] [EXCLUDE <subfolder>...] [DEPS <target>...])
#
# RECURSE takes the sources and headers of subfolders too; EXCLUDE leaves out files or subfolders (paths
# relative to the folder) that belong elsewhere: a subfolder that is a layer of its own, an executable's
# main.cpp.
function(pixelhaul_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 LAYER "RECURSE" "" "EXCLUDE;DEPS")
  set(glob GLOB)
  if(LAYER_RECURSE)
    set(glob GLOB_RECURSE)
  endif()
  file(${glob} sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${folder}/*.cpp)
  file(${glob} headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${folder}/*.h)
  foreach(excluded IN LISTS LAYER_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${folder}/${excluded}(/|$)")
    list(FILTER headers EXCLUDE REGEX "^${folder}/${excluded}(/|$)")
  endforeach()
  add_library(${target} STATIC ${sources})
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS headers)
    cmake_path(GET header PARENT_PATH dir)
    file(MAKE_DIRECTORY ${root}/${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${LAYER_DEPS})
endfunction()
