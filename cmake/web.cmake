# The web app: rollbook.js and rollbook.wasm with the page, its manifest,
# icons and service worker, all in build/web/site.
set(site_dir ${CMAKE_BINARY_DIR}/site)
file(GLOB web_sources CONFIGURE_DEPENDS src/front/web/*.cpp)
add_executable(rollbook_web ${web_sources})
target_link_libraries(rollbook_web PRIVATE rollbook_core)
set_target_properties(rollbook_web PROPERTIES OUTPUT_NAME rollbook SUFFIX .js
                                              RUNTIME_OUTPUT_DIRECTORY ${site_dir})
# Measured on this code: these give the smallest build that is still fast.
# The closure compiler is the one npm installs (EM_CLOSURE_COMPILER, set by
# the preset); the page hands the wasm over to the minimal runtime.
target_link_options(rollbook_web PRIVATE
  -Oz -flto -mbulk-memory --closure 1
  -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc -sSUPPORT_ERRNO=0 -sTEXTDECODER=2
  -sMINIMAL_RUNTIME=1 -sMINIMAL_RUNTIME_STREAMING_WASM_INSTANTIATION=1
  -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576
  -sEXPORTED_FUNCTIONS=_main,_rollbook_import,_rollbook_undo,_rollbook_typed_roll,_rollbook_roll_mode)

# The page's files, and the service worker named after a hash of them all,
# so every new build is a new cache. Runs on every build; it is cheap.
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DSITE=${site_dir}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS rollbook_web
  COMMENT "Laying out the web app")
