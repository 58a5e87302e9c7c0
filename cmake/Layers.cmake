# The layers of the game, one static library each, and the arrows between them: the walls the build keeps.
#
# Every source includes its headers by their path from the repository root ("game/level/GameManager.h").
# The root itself is on no include path, and no layer's source is compiled where it lies in the tree: each
# layer gets folders of its own in the build folder that hold links to its own files only,
#
#   include-roots/<target>/    its headers, on the include path of whatever links the layer
#   layer-sources/<target>/    its sources, which the compiler reads from there
#
# and a target sees a layer's headers only when it links that layer. So an include across a wall fails to
# build with "No such file or directory", whether it names the header by its path ("backends/..." from a
# game part: on no include path the part has) or relative to the including file ("../../backends/..."
# from game/pixels, "engine/../../src/..."): beside the links of one layer there is nothing to walk to.
#
# A layer is every source and header under its folder, but for the subfolders that are layers of their own
# and an executable's main.cpp. A layer with an include/ folder (the engine) shows the layers above that
# folder only (its headers by their path inside it: "engine/Engine.h"); the headers of its src/ folder are
# its internals, on its own include path only (include-roots/<target>-internal/).

# The layers bottom up, and what each links: the layers right below it (it sees those and whatever they
# see) and outside libraries. This table is the one place of the arrows; they point down only, which the
# configure step checks, and docs/architecture.md draws them.
#
#   target | folder | links
set(PIXELHAUL_LAYERS
  "kembra_engine|engine|nlohmann_json::nlohmann_json Threads::Threads"
  "pixelhaul_app|app|kembra_engine"
  "pixelhaul_scenes|scenes|pixelhaul_app"
  "pixelhaul_services|services|pixelhaul_app OpenSSL::Crypto"
  "pixelhaul_monetisation|monetisation|pixelhaul_services pixelhaul_scenes"
  "pixelhaul_boot|app/boot|pixelhaul_monetisation"
  # The game parts in their order: each sees the parts below it, never one above.
  "pixelhaul_game_level|game/level|pixelhaul_scenes pixelhaul_services"
  "pixelhaul_game_pixels|game/pixels|pixelhaul_game_level"
  "pixelhaul_game_enemies|game/enemies|pixelhaul_game_pixels"
  "pixelhaul_game_weapons|game/weapons|pixelhaul_game_enemies"
  "pixelhaul_game_player|game/player|pixelhaul_game_weapons"
  "pixelhaul_game_bot|game/bot|pixelhaul_game_player"
  # Stand-ins for the outside services: reached by the executable and the tests only.
  "pixelhaul_backends|backends|pixelhaul_monetisation"
  # The designer's work. The level format: element kinds, the weapons, files, checker and builder; it
  # sits above the bot, since the weapons' descriptions tell the bot what each is worth; the generator
  # above it, which makes levels and has them proven through ILevelProver, which the command line
  # implements; on top the scene builders and templates, which wire the layers together.
  "pixelhaul_content_levels|content/levels|pixelhaul_game_bot"
  "pixelhaul_content_generator|content/levels/generator|pixelhaul_content_levels"
  "pixelhaul_content|content|pixelhaul_boot pixelhaul_content_generator"
  # The command line on top: the one layer that sees the content, the bot and the back-end stand-ins.
  "pixelhaul_cli|cli|pixelhaul_content pixelhaul_game_bot pixelhaul_backends CLI11::CLI11")

# Links `file` (a path from the repository root) as `link`.
function(pixelhaul_link file link)
  cmake_path(GET link PARENT_PATH dir)
  file(MAKE_DIRECTORY ${dir})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${file} ${link} SYMBOLIC)
endfunction()

#   pixelhaul_layer(<target> <folder> [INSIDE <folder>...] [DEPS <target>...])
#
# Makes one layer: the files under <folder> but for those under the INSIDE folders (layers of their own).
function(pixelhaul_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "" "INSIDE;DEPS")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${folder}/*.cpp ${folder}/*.h)
  list(FILTER files EXCLUDE REGEX "(^|/)main\\.cpp$")
  foreach(inside IN LISTS LAYER_INSIDE)
    list(FILTER files EXCLUDE REGEX "^${inside}/")
  endforeach()

  set(headers_root ${CMAKE_BINARY_DIR}/include-roots/${target})
  set(internal_root ${CMAKE_BINARY_DIR}/include-roots/${target}-internal)
  set(sources_root ${CMAKE_BINARY_DIR}/layer-sources/${target})
  file(REMOVE_RECURSE ${headers_root} ${internal_root} ${sources_root})
  set(own_sources ${folder})
  set(internals FALSE)
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder}/include)
    set(own_sources ${folder}/src)
    set(internals TRUE)
  endif()

  set(sources)
  foreach(file IN LISTS files)
    if(file MATCHES "\\.cpp$")
      pixelhaul_link(${file} ${sources_root}/${file})
      list(APPEND sources ${sources_root}/${file})
    elseif(NOT internals)
      pixelhaul_link(${file} ${headers_root}/${file})
    elseif(file MATCHES "^${folder}/include/(.*)$")
      pixelhaul_link(${file} ${headers_root}/${CMAKE_MATCH_1})
    elseif(file MATCHES "^${folder}/src/(.*)$")
      pixelhaul_link(${file} ${internal_root}/${CMAKE_MATCH_1})
    else()
      message(FATAL_ERROR "${file}: a header of ${target} belongs in ${folder}/include or ${folder}/src")
    endif()
  endforeach()

  add_library(${target} STATIC ${sources})
  file(MAKE_DIRECTORY ${headers_root})
  target_include_directories(${target} PUBLIC ${headers_root})
  if(internals)
    file(MAKE_DIRECTORY ${internal_root})
    target_include_directories(${target} PRIVATE ${internal_root})
  endif()
  target_link_libraries(${target} PUBLIC ${LAYER_DEPS})
  # Where the layer's own sources are compiled from: the layer checks (cmake/LayerChecks.cmake) put theirs
  # beside them.
  set_target_properties(${target} PROPERTIES PIXELHAUL_SOURCES_FOLDER ${sources_root}/${own_sources})
endfunction()

# Makes every layer of PIXELHAUL_LAYERS, refusing an arrow that points up (to a layer not below) or a
# folder that two layers claim.
function(pixelhaul_layers)
  set(targets)
  set(folders)
  foreach(row IN LISTS PIXELHAUL_LAYERS)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 target)
    list(GET fields 1 folder)
    if(folder IN_LIST folders)
      message(FATAL_ERROR "cmake/Layers.cmake: ${folder} is the folder of two layers")
    endif()
    list(APPEND targets ${target})
    list(APPEND folders ${folder})
  endforeach()

  set(below)
  foreach(row IN LISTS PIXELHAUL_LAYERS)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 target)
    list(GET fields 1 folder)
    list(LENGTH fields count)
    set(deps)
    if(count GREATER 2)
      list(GET fields 2 links)
      separate_arguments(deps UNIX_COMMAND "${links}")
    endif()
    foreach(dep IN LISTS deps)
      if(dep IN_LIST targets AND NOT dep IN_LIST below)
        message(FATAL_ERROR "cmake/Layers.cmake: ${target} links ${dep}, which is not below it")
      endif()
    endforeach()
    set(inside)
    foreach(other IN LISTS folders)
      if(other MATCHES "^${folder}/")
        list(APPEND inside ${other})
      endif()
    endforeach()
    pixelhaul_layer(${target} ${folder} INSIDE ${inside} DEPS ${deps})
    list(APPEND below ${target})
  endforeach()
endfunction()
