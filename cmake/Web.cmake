# The page's build (em++): the texts and the strip's letters come from a native
# build (HLTAVEC_GENERATED, its generated/ folder), since their generators need
# Qt; stb and nlohmann_json are Debian's headers, seen through a folder of their
# own so that the system's C library headers stay out of the compiler's way.
set(HLTAVEC_GENERATED "" CACHE PATH "generated/ of a native build")
if(NOT EXISTS ${HLTAVEC_GENERATED}/StripGlyphs.cpp OR NOT EXISTS ${HLTAVEC_GENERATED}/EnglishTexts.cpp
   OR NOT EXISTS ${HLTAVEC_GENERATED}/sounds)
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
# What a player downloads: optimised for size, across the libraries (-flto), with
# the small allocator; the game's own work per frame is small either way.
# No RTTI: nothing asks a type at run time (exceptions still find theirs).
set(HLTAVEC_WEB_OPTIMIZE -Oz CACHE STRING "how the page's program is optimised (compiled)")
set(HLTAVEC_WEB_LINK_OPTIMIZE -Oz CACHE STRING "how the page's program is optimised (linked)")
# Bulk memory: memset and memcpy are one instruction each, not loops the
# browser runs unoptimised the first time (the start-up's buffers and files).
add_compile_options(${HLTAVEC_WEB_OPTIMIZE} -flto -fno-rtti -mbulk-memory)
add_link_options(${HLTAVEC_WEB_LINK_OPTIMIZE} -flto -sMALLOC=emmalloc -mbulk-memory)

# build-web/site/: the page, the program and the game's own data, to be served as it is.
function(hltavec_web_page)
  set(site ${CMAKE_BINARY_DIR}/site)
  add_executable(hltavec-web web/main_web.cpp web/IdleReplays.cpp web/JsonText.cpp web/PageHelp.cpp web/PageMenu.cpp
    web/PagePicture.cpp web/PageReplay.cpp web/PageSession.cpp web/PageTexts.cpp web/PageWaves.cpp
    web/Uploads.cpp)
  target_link_libraries(hltavec-web PRIVATE hltavec_frontend)
  hltavec_forbid_runner(hltavec-web)
  target_compile_definitions(hltavec-web PRIVATE HLTAVEC_VERSION="${PROJECT_VERSION}")
  # Linked beside the site: tools/web/make_site.js takes the glue into the page's bundle.
  set(program ${CMAKE_BINARY_DIR}/program)
  set_target_properties(hltavec-web PROPERTIES OUTPUT_NAME hltavec RUNTIME_OUTPUT_DIRECTORY ${program})
  # The game folder's data, packed into hltavec.data when the program is linked;
  # the sounds as the native build packed them (web/PageWaves.h).
  set(preload)
  set(files)
  foreach(folder images maps sounds sources)
    set(from ${HLTAVEC_DATA}/${folder})
    if(folder STREQUAL sounds)
      set(from ${HLTAVEC_GENERATED}/sounds)
    endif()
    list(APPEND preload "SHELL:--preload-file ${from}@/game/${folder}")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${from}/*)
    list(APPEND files ${found})
  endforeach()
  set_target_properties(hltavec-web PROPERTIES LINK_DEPENDS "${files};${CMAKE_SOURCE_DIR}/web/library.js")
  # The page plays scripts itself; a runner of its own in wasm is not wanted.
  set_target_properties(hltavec-headless PROPERTIES EXCLUDE_FROM_ALL ON)
  # The game's windows wait for the player inside the game's own calls: Asyncify
  # lets the page run on meanwhile. IDBFS keeps the table and the saves.
  set(exports hltavec_run_script hltavec_start hltavec_record hltavec_key hltavec_tick hltavec_frame hltavec_dump
      hltavec_left hltavec_line hltavec_storable hltavec_check_upload hltavec_file_loaded hltavec_menu
      hltavec_pad hltavec_pad_goes hltavec_pad_gone hltavec_stick hltavec_click hltavec_hold hltavec_language hltavec_help hltavec_page_texts hltavec_changes hltavec_until_clock hltavec_shot hltavec_watch hltavec_watch_pump hltavec_watch_key
      hltavec_watch_state hltavec_watch_end hltavec_race_ghost hltavec_played_board
      hltavec_race_world malloc free)
  list(TRANSFORM exports PREPEND _)
  list(JOIN exports , exports)
  # Only what stands between the page's calls and a window of the game can wait:
  # the game (TGame's methods and whatever takes a TGame), the sessions, the
  # function objects between them and the calls a try block makes (dynCall_*,
  # through the page's invoke_*). Instrumenting all of it made the program 40 %
  # larger.
  set(waiting "hltavec_*" "*TGame*" "*HeadlessSession*" "*PageSession*" "*PageReplay*" "*TReplayPlayer*"
      "std::__2::__function::*" "dynCall_*" "legalstub$dynCall_*" "legalfunc$invoke_*")
  list(JOIN waiting "\",\"" waiting)
  target_link_options(hltavec-web PRIVATE
    -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0 "SHELL:-sINCOMING_MODULE_JS_API=[onRuntimeInitialized,preRun,instantiateWasm]"
    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sINVOKE_RUN=0 -sASYNCIFY -lidbfs.js
    --js-library ${CMAKE_SOURCE_DIR}/web/library.js
    "SHELL:-sASYNCIFY_ONLY=[\"${waiting}\"]"
    -sEXPORTED_FUNCTIONS=${exports}
    -sEXPORTED_RUNTIME_METHODS=ccall,FS,HEAPU8,UTF8ToString,stringToUTF8,lengthBytesUTF8
    ${preload})
  # emcc's own pass leaves 1 % to a second one run until nothing changes; the
  # program has no feature beyond the first WebAssembly's but bulk memory.
  find_program(HLTAVEC_WASM_OPT wasm-opt REQUIRED)
  add_custom_command(TARGET hltavec-web POST_BUILD
    COMMAND ${HLTAVEC_WASM_OPT} -Oz --converge --mvp-features --enable-bulk-memory ${program}/hltavec.wasm -o ${program}/hltavec.wasm
    COMMENT "Shrinking the page's program once more")
  set(HLTAVEC_PAGE_SCRIPTS)
  foreach(script address bar board dialogs game gamepad ghost keycodes keys line link main menu offline outbox program replays
                 mapboard recovery script sound store texts touch world worldkey)
    list(APPEND HLTAVEC_PAGE_SCRIPTS ${CMAKE_SOURCE_DIR}/web/${script}.js)
  endforeach()
  set(icons)
  foreach(size 32 128 256)
    list(APPEND icons COMMAND ${CMAKE_COMMAND} -E copy_if_different
         ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/hltavec.png ${site}/icons/hltavec-${size}.png)
  endforeach()
  find_program(HLTAVEC_ESBUILD esbuild)
  if(NOT HLTAVEC_ESBUILD)
    message(WARNING "esbuild is missing: the page's scripts are served as they are, not minified")
    set(HLTAVEC_ESBUILD "")
  endif()
  find_program(HLTAVEC_NODE node REQUIRED)
  add_custom_target(web_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/icons
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
            ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${HLTAVEC_PAGE_SCRIPTS} ${site}/
    ${icons}
    COMMAND ${HLTAVEC_NODE} ${CMAKE_SOURCE_DIR}/tools/web/make_site.js ${site} ${program} ${HLTAVEC_ESBUILD}
    COMMENT "Making the site")
  add_dependencies(web_page hltavec-web)
endfunction()
