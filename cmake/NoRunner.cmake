# The runner is hltavec-headless's main and nothing more: the window, the page
# and anything else that plays scripts or replays does so through
# hltavec_session. hltavec_forbid_runner(TARGET...) fails the configuration when
# a target, or a library it links, compiles a source of runner/ or links the
# runner's program.
include(${CMAKE_CURRENT_LIST_DIR}/LinkClosure.cmake)
set(HLTAVEC_RUNNER_DIR ${CMAKE_CURRENT_LIST_DIR}/../runner)
cmake_path(NORMAL_PATH HLTAVEC_RUNNER_DIR)

function(hltavec_forbid_runner)
  foreach(target IN LISTS ARGN)
    hltavec_link_closure(${target} linked)
    foreach(current IN LISTS linked)
      if(current STREQUAL "hltavec-headless")
        message(FATAL_ERROR "${target} must not link the runner (hltavec-headless)")
      endif()
      if(NOT TARGET ${current})
        continue()
      endif()
      get_target_property(imported ${current} IMPORTED)
      get_target_property(sources ${current} SOURCES)
      if(imported OR NOT sources)
        continue()
      endif()
      get_target_property(folder ${current} SOURCE_DIR)
      foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
          continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE)
        cmake_path(IS_PREFIX HLTAVEC_RUNNER_DIR "${source}" NORMALIZE in_runner)
        if(in_runner)
          message(FATAL_ERROR "${target} must not compile the runner's ${source} (in ${current}): "
                              "it plays scripts and replays through hltavec_session")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
