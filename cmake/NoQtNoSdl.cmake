# The runner's side of the game links neither Qt nor SDL, so that it runs (and
# later builds for the browser) without them.
#
# Included from the top CMakeLists: hltavec_forbid_qt_and_sdl(TARGET...) fails
# the configuration when a target reaches Qt or SDL through any library it links.
# Run as a script (cmake -DPROGRAMS=A|B -P NoQtNoSdl.cmake), it fails when a
# built program loads a Qt or SDL library after all.

include(${CMAKE_CURRENT_LIST_DIR}/LinkClosure.cmake)

function(hltavec_forbid_qt_and_sdl)
  foreach(target IN LISTS ARGN)
    hltavec_link_closure(${target} linked)
    foreach(current IN LISTS linked)
      if(current MATCHES "^(Qt[0-9]*::|SDL2?::)|Qt[0-9]*(Core|Gui|Widgets)|SDL2")
        message(FATAL_ERROR "${target} must link neither Qt nor SDL, but links ${current}")
      endif()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED PROGRAMS)
  string(REPLACE "|" ";" programs "${PROGRAMS}")
  foreach(program IN LISTS programs)
    execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE loaded RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "ldd cannot read ${program}")
    endif()
    string(REGEX MATCHALL "lib(Qt[0-9]*|SDL2)[^ \t\n]*" forbidden "${loaded}")
    list(REMOVE_DUPLICATES forbidden)
    if(forbidden)
      message(FATAL_ERROR "${program} loads ${forbidden}")
    endif()
    message(STATUS "${program}: neither Qt nor SDL")
  endforeach()
endif()
