# The page's build (em++): the texts and the strip's letters come from a native
# build (HLTAVEC_GENERATED, its generated/ folder), since their generators need
# Qt; stb and nlohmann_json are Debian's headers, seen through a folder of their
# own so that the system's C library headers stay out of the compiler's way.
set(HLTAVEC_GENERATED "" CACHE PATH "generated/ of a native build")
if(NOT EXISTS ${HLTAVEC_GENERATED}/StripGlyphs.cpp OR NOT EXISTS ${HLTAVEC_GENERATED}/EnglishTexts.cpp)
  message(FATAL_ERROR "HLTAVEC_GENERATED must name a native build's generated/ folder")
endif()
set(HLTAVEC_GLYPHS ${HLTAVEC_GENERATED}/StripGlyphs.cpp)
set(HLTAVEC_ENGLISH ${HLTAVEC_GENERATED}/EnglishTexts.cpp)

set(HLTAVEC_STB_INCLUDE ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${HLTAVEC_STB_INCLUDE})
foreach(dir stb nlohmann)
  file(CREATE_LINK /usr/include/${dir} ${HLTAVEC_STB_INCLUDE}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${HLTAVEC_STB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# build-web/site/: the page, the program and the game's own data, to be served as it is.
function(hltavec_web_page)
  set(site ${CMAKE_BINARY_DIR}/site)
  add_executable(hltavec-web web/main_web.cpp)
  target_link_libraries(hltavec-web PRIVATE hltavec_runner)
  set_target_properties(hltavec-web PROPERTIES OUTPUT_NAME hltavec RUNTIME_OUTPUT_DIRECTORY ${site})
  # The game folder's data, packed into hltavec.data when the program is linked.
  set(preload)
  set(files)
  foreach(folder images maps sounds sources)
    list(APPEND preload "SHELL:--preload-file ${HLTAVEC_DATA}/${folder}@/game/${folder}")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${HLTAVEC_DATA}/${folder}/*)
    list(APPEND files ${found})
  endforeach()
  set_target_properties(hltavec-web PROPERTIES LINK_DEPENDS "${files}")
  # The page plays scripts itself; a runner of its own in wasm is not wanted.
  set_target_properties(hltavec-headless PROPERTIES EXCLUDE_FROM_ALL ON)
  target_link_options(hltavec-web PRIVATE
    -O3 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sINVOKE_RUN=0
    -sEXPORTED_FUNCTIONS=_hltavec_run_script,_hltavec_start,_hltavec_key,_hltavec_tick,_hltavec_frame,_hltavec_dump,_hltavec_left,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=ccall,FS,HEAPU8
    ${preload})
  add_custom_target(web_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
            ${CMAKE_SOURCE_DIR}/web/page.js ${site}/
    COMMENT "Copying the page")
endfunction()
