# The walls between the layers, checked: each entry compiles one include from a source that stands among
# one layer's own sources (in its folder of the build tree, with the include paths its sources have) and
# says whether it must build. The test "LayerWalls" builds every entry and fails on any that does not
# behave. An include is named by its path from the root, or relative to the source that includes it.
#
#   name | layer target | included header | builds or fails
set(PIXELHAUL_LAYER_CHECKS
  "game_part_includes_a_backend|pixelhaul_game_level|backends/AnalyticsBackend.h|fails"
  "engine_includes_game_code|kembra_engine|game/level/GameManager.h|fails"
  "game_part_includes_an_engine_internal|pixelhaul_game_pixels|GlProgram.h|fails"
  "game_part_includes_a_part_above_it|pixelhaul_game_pixels|game/player/PlayerController.h|fails"
  "framework_includes_the_game|pixelhaul_services|game/level/GameManager.h|fails"
  "content_includes_the_command_line|pixelhaul_content|cli/GameRun.h|fails"
  # Relative includes, which would find the header beside the source in the tree.
  "game_part_includes_a_backend_relatively|pixelhaul_game_pixels|../../backends/GamepadRumble.h|fails"
  "game_part_includes_a_part_above_it_relatively|pixelhaul_game_pixels|../player/PlayerController.h|fails"
  "game_part_walks_into_the_engine_internals|pixelhaul_game_pixels|engine/../../src/ObjectTable.h|fails"
  "engine_includes_game_code_relatively|kembra_engine|../../game/level/GameManager.h|fails"
  "content_includes_the_bot_relatively|pixelhaul_content|../game/bot/BotArea.h|fails"
  "game_part_includes_the_bot|pixelhaul_game_player|game/bot/Bot.h|fails"
  # The level format sits below the generator, and the generator below the content and the command line,
  # which proves its levels through the generator's ILevelProver.
  "level_format_includes_the_generator|pixelhaul_content_levels|content/levels/generator/ILevelProver.h|fails"
  "level_format_includes_the_generator_by_its_folder|pixelhaul_content_levels|generator/ILevelProver.h|fails"
  "level_format_includes_the_content_above_it|pixelhaul_content_levels|content/GameplayScene.h|fails"
  "level_format_includes_the_bot_relatively|pixelhaul_content_levels|../../game/bot/BotArea.h|fails"
  "generator_includes_the_command_line|pixelhaul_content_generator|cli/BotProof.h|fails"
  "generator_includes_the_content_above_it|pixelhaul_content_generator|content/CampaignLevels.h|fails"
  "game_part_includes_parts_below_it|pixelhaul_game_player|game/pixels/PixelController.h|builds"
  "content_includes_the_engine_and_the_game|pixelhaul_content|engine/Transform.h|builds"
  "generator_includes_the_level_format|pixelhaul_content_generator|content/levels/LevelFile.h|builds"
  "content_includes_the_generator|pixelhaul_content|content/levels/generator/GeneratedLevels.h|builds"
  "command_line_includes_the_prover_seam|pixelhaul_cli|content/levels/generator/ILevelProver.h|builds")

set(checks)
foreach(check IN LISTS PIXELHAUL_LAYER_CHECKS)
  string(REPLACE "|" ";" fields "${check}")
  list(GET fields 0 name)
  list(GET fields 1 layer)
  list(GET fields 2 header)
  list(GET fields 3 expect)
  get_target_property(folder ${layer} PIXELHAUL_SOURCES_FOLDER)
  set(source ${folder}/LayerCheck.${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// ${name}: an include from inside ${layer}\n#include \"${header}\"\n")
  add_library(layer_check_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(layer_check_${name} PRIVATE ${layer})
  list(APPEND checks "${name}:${header}:${expect}")
endforeach()

add_test(NAME LayerWalls
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DCHECKS=${checks}"
                 -P ${CMAKE_SOURCE_DIR}/cmake/RunLayerChecks.cmake)
# It runs the build tool in this build folder, which must not run twice at once.
set_tests_properties(LayerWalls PROPERTIES RUN_SERIAL TRUE)
