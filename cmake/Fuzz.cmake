# libFuzzer targets, one for each reader of outside input. Configure a build
# folder of its own with clang: CC=clang CXX=clang++ cmake -DHLTAVEC_FUZZ=ON ...
# tools/fuzz/run_fuzzers.sh does it all.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "HLTAVEC_FUZZ needs clang (CC=clang CXX=clang++)")
endif()

# Everything the fuzzers reach is instrumented for coverage and checked by both sanitizers.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# Each entry: the target's name, then its source in tools/fuzz/.
set(HLTAVEC_FUZZERS map:FuzzMap saved_game:FuzzSavedGame hiscores:FuzzHiScores script:FuzzScript
                    cursor:FuzzCursor picture:FuzzPicture wave:FuzzWave replay:FuzzReplay
                    replay_play:FuzzReplayPlay)
foreach(entry IN LISTS HLTAVEC_FUZZERS)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 source)
  add_executable(fuzz_${name} tools/fuzz/${source}.cpp tools/fuzz/FuzzGame.cpp)
  # Qt decodes what the cursor reader took, as the window does.
  target_link_libraries(fuzz_${name} PRIVATE hltavec_session Qt6::Gui)
  # The wave's length is held to SDL's own reading.
  if(name STREQUAL "wave")
    target_link_libraries(fuzz_${name} PRIVATE SDL2::SDL2)
  endif()
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(fuzz_${name} PRIVATE HLTAVEC_FUZZ_DATA="${HLTAVEC_DATA}")
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endforeach()

# The world table's judge on whole replays.
add_executable(fuzz_judge tools/fuzz/FuzzJudge.cpp)
target_link_libraries(fuzz_judge PRIVATE hltavec_judge)
target_link_options(fuzz_judge PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_judge PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)

# The world table server's submission reader: the server's library, no game.
add_executable(fuzz_submission tools/fuzz/FuzzSubmission.cpp)
target_link_libraries(fuzz_submission PRIVATE hltavec_server_lib)
target_link_options(fuzz_submission PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_submission PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
