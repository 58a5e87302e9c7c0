# Fuzz harnesses, one per kind of file the game reads from outside: fuzz/<Name>Fuzz.cpp defines
# LLVMFuzzerTestOneInput over one input. Built with PIXELHAUL_FUZZ (clang, scripts/fuzz) they link
# libFuzzer's main and search for new inputs; in every other build they get fuzz/FuzzMain.cpp, which feeds
# them each file of their corpus fuzz/corpus/<name>/ once, and ctest runs that as the test Fuzz.<name>.
function(pixelhaul_fuzzer name source)
  add_executable(fuzz-${name} fuzz/${source}.cpp fuzz/FuzzFolder.cpp)
  target_link_libraries(fuzz-${name} PRIVATE ${ARGN})
  # Harnesses include their own helpers by path from the root, as the tests do.
  target_include_directories(fuzz-${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(PIXELHAUL_FUZZ)
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(fuzz-${name} PRIVATE fuzz/FuzzMain.cpp)
    add_test(NAME Fuzz.${name} COMMAND fuzz-${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(Fuzz.${name} PROPERTIES ENVIRONMENT "${PIXELHAUL_TEST_ENVIRONMENT}")
  endif()
endfunction()

pixelhaul_fuzzer(save-file SaveFileFuzz pixelhaul_services)
pixelhaul_fuzzer(level-file LevelFileFuzz pixelhaul_content_levels)
pixelhaul_fuzzer(preferences PreferencesFuzz pixelhaul_services)
pixelhaul_fuzzer(remote-config RemoteConfigFuzz pixelhaul_backends)
pixelhaul_fuzzer(ad-mediation AdMediationFuzz pixelhaul_backends)
