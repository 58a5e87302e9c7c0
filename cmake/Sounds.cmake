# Build-time generation of the game's sound clips: pixelhaul-soundgen synthesises them as WAV files into
# the build folder (PIXELHAUL_SOUND_FOLDER), which the executable names as the engine's sound folder; the
# audio system finds them there by name. No recorded sound is kept in the source tree.
set(PIXELHAUL_SOUND_FOLDER ${CMAKE_BINARY_DIR}/sounds)
set(PIXELHAUL_SOUND_NAMES BreakDown1 BreakDown2 BreakDown3 fire rocket_fire rocket_impact use_pixel pick_pixel
    bridge_plank pad_pay button runner_call brute_stomp hazard_burn spinner_hit music win lose)

# The tool shares only the engine's WAV codec, which depends on nothing else of the engine.
add_executable(pixelhaul-soundgen tools/soundgen.cpp engine/src/WavFile.cpp)
target_include_directories(pixelhaul-soundgen PRIVATE ${CMAKE_SOURCE_DIR}/engine/include ${CMAKE_SOURCE_DIR})

set(PIXELHAUL_SOUND_FILES)
foreach(name IN LISTS PIXELHAUL_SOUND_NAMES)
  list(APPEND PIXELHAUL_SOUND_FILES ${PIXELHAUL_SOUND_FOLDER}/${name}.wav)
endforeach()

add_custom_command(
  OUTPUT ${PIXELHAUL_SOUND_FILES}
  COMMAND pixelhaul-soundgen ${PIXELHAUL_SOUND_FOLDER}
  DEPENDS pixelhaul-soundgen
  COMMENT "Synthesising the game's sound clips"
  VERBATIM)
add_custom_target(pixelhaul_sounds DEPENDS ${PIXELHAUL_SOUND_FILES})
# The content names the clips; whatever runs the game (executable, tests, benchmarks) links it.
add_dependencies(pixelhaul_content pixelhaul_sounds)
