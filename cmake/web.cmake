# The web app: the page with rollbook.js inlined, rollbook.wasm, the
# manifest, icons and service worker, all in build/web/site.
set(site_dir ${CMAKE_BINARY_DIR}/site)
set(app_dir ${CMAKE_BINARY_DIR}/app)
file(GLOB web_sources CONFIGURE_DEPENDS src/front/web/*.cpp)
add_executable(rollbook_web ${web_sources})
target_link_libraries(rollbook_web PRIVATE rollbook_front_common)
set_target_properties(rollbook_web PROPERTIES OUTPUT_NAME rollbook SUFFIX .js
                                              RUNTIME_OUTPUT_DIRECTORY ${app_dir})
# Measured on this code: these give the smallest build that is still fast.
# The closure compiler is the one npm installs (EM_CLOSURE_COMPILER, set by
# the preset); the page hands the wasm over to the minimal runtime.
set(web_link_options
  -Oz -flto -mbulk-memory -msign-ext -mnontrapping-fptoint --closure 1
  -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc -sSUPPORT_ERRNO=0 -sTEXTDECODER=2
  -sMINIMAL_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576
  # The optimiser again until the code stops shrinking: 0.3 KB less gzip.
  -sBINARYEN_EXTRA_PASSES=--converge)
# The app's wasm is inlined into the page, which hands it over as Module.wasm.
target_link_options(rollbook_web PRIVATE ${web_link_options}
  -sEXPORTED_FUNCTIONS=_main,_rollbook_act,_rollbook_import,_rollbook_press,_rollbook_focus,_rollbook_move_focus,_rollbook_escape,_rollbook_dice,_rollbook_start,_rollbook_landed,_rollbook_page_parts)

# The optimiser once more over each linked wasm: emcc's own run comes before
# it drops what no export reaches, and what is left shrinks again (0.6 KB,
# 0.2 KB gzip). The newer optimiser npm installs (package.json's binaryen)
# where it is there: it shrinks the page by another 0.3 KB gzip than
# Debian's. The features are the ones the build turns on, named one by one,
# since newer optimisers turn more on by themselves.
# A profiling build (linked with --profiling-funcs) keeps its function names.
find_program(WASM_OPT_NPM wasm-opt PATHS ${CMAKE_SOURCE_DIR}/node_modules/.bin NO_DEFAULT_PATH)
if(WASM_OPT_NPM)
  set(WASM_OPT ${WASM_OPT_NPM})
else()
  find_program(WASM_OPT wasm-opt REQUIRED)
endif()
set(keep_names "")
if(CMAKE_EXE_LINKER_FLAGS MATCHES "--profiling-funcs")
  set(keep_names -g)
endif()
function(shrink_linked_wasm target)
  set(wasm $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.wasm)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${WASM_OPT} --mvp-features ${web_wasm_features} -Oz --converge ${keep_names}
            ${wasm} -o ${wasm})
endfunction()
shrink_linked_wasm(rollbook_web)

# The frame benchmarks built as the app is, for scripts/bench (not built by
# default): build/web/bench/web_bench.html runs them (tools/web_bench.mjs).
set(bench_dir ${CMAKE_BINARY_DIR}/bench)
add_executable(rollbook_web_bench EXCLUDE_FROM_ALL bench/web_frames.cpp bench/scenarios.cpp
                                  src/front/headless/headless.cpp)
target_include_directories(rollbook_web_bench PRIVATE bench)
target_link_libraries(rollbook_web_bench PRIVATE rollbook_core)
set_target_properties(rollbook_web_bench PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${bench_dir})
target_link_options(rollbook_web_bench PRIVATE ${web_link_options}
  -sMINIMAL_RUNTIME_STREAMING_WASM_INSTANTIATION=1 -sEXPORTED_FUNCTIONS=_main)
add_custom_command(TARGET rollbook_web_bench POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web_bench.html ${bench_dir}/)
shrink_linked_wasm(rollbook_web_bench)

# The face's tables for the page's script (command names and codes,
# condition names, field orders), printed by tools/tables_js.cpp from the
# C++ tables. This build is a cross build: the tool is compiled for the
# host with the host's own compiler, and the page gets its output inlined.
find_program(HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(host_dir ${CMAKE_BINARY_DIR}/host)
set(tables_js ${app_dir}/tables.js)
file(GLOB tables_headers CONFIGURE_DEPENDS src/app/*.hpp src/shell/*.hpp)
add_custom_command(OUTPUT ${tables_js}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${host_dir} ${app_dir}
  COMMAND ${HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src
          ${CMAKE_SOURCE_DIR}/tools/tables_js.cpp -o ${host_dir}/tables_js
  COMMAND ${host_dir}/tables_js --js ${tables_js}
  DEPENDS tools/tables_js.cpp ${tables_headers}
  COMMENT "Printing the face's tables for the page" VERBATIM)
add_custom_target(web_tables DEPENDS ${tables_js})

# The page's files, and the service worker named after a hash of them all,
# so every new build is a new cache. Runs on every build; it is cheap.
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
# The wasm inlined into the page as a string (OFF: a file of its own, fetched
# from the page's head). Inlined measures faster to the first frame on the
# phone profile, by a round trip, for 4 KB more brotli (docs/performance.md).
option(ROLLBOOK_WASM_INLINE "Inline the wasm into the page" ON)
# The wasm in two parts, the rest fetched after the first frame (needs
# chromium at build time: cmake/web_split.cmake).
option(ROLLBOOK_WEB_SPLIT "Split the wasm by what a start runs" ON)
set(site_depends rollbook_web web_tables)
if(ROLLBOOK_WEB_SPLIT)
  include(cmake/web_split.cmake)
  list(APPEND site_depends web_split)
endif()
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DSITE=${site_dir} -DAPP=${app_dir}
          -DNODE=${NODE_EXECUTABLE} -DTABLES=${tables_js}
          -DWASM_INLINE=${ROLLBOOK_WASM_INLINE} -DSPLIT=${ROLLBOOK_WEB_SPLIT}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS ${site_depends}
  COMMENT "Laying out the web app")
