# The wasm split in two by what a start runs: the first part what a fresh
# start calls (wasm-split's own profile of it, made by running a copy of the
# site whose wasm counts its calls in headless chromium,
# tools/start_profile.mjs), the rest everything else, fetched by the page
# right after the first frame (src/front/web/page/rest_loader.js).
# The profile is made again from every new wasm, so the split follows the
# code: nothing names a function by hand.
find_program(WASM_SPLIT wasm-split REQUIRED)
set(split_dir ${CMAKE_BINARY_DIR}/split)
set(wasm_first ${app_dir}/rollbook.first.wasm)
set(wasm_more ${app_dir}/rollbook.more.wasm)
file(GLOB page_files CONFIGURE_DEPENDS src/front/web/page/*)
add_custom_command(OUTPUT ${wasm_first} ${wasm_more}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${split_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${split_dir}/app
  COMMAND ${WASM_SPLIT} --instrument ${web_wasm_features} ${app_dir}/rollbook.wasm
          -o ${split_dir}/app/rollbook.wasm
  COMMAND ${CMAKE_COMMAND} -E copy ${app_dir}/rollbook.js ${split_dir}/app/
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DSITE=${split_dir}/site -DAPP=${split_dir}/app
          -DNODE=${NODE_EXECUTABLE} -DTABLES=${tables_js} -DWASM_INLINE=ON -DSPLIT=OFF
          -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/start_profile.mjs ${split_dir}/site
          ${split_dir}/start.prof
  COMMAND ${WASM_SPLIT} --split ${web_wasm_features} --profile=${split_dir}/start.prof
          --export-prefix=% ${app_dir}/rollbook.wasm -o1 ${wasm_first} -o2 ${wasm_more}
  # The first part shrinks again with what went to the rest gone from it.
  COMMAND ${WASM_OPT} --mvp-features ${web_wasm_features} -Oz --converge ${keep_names} ${wasm_first} -o ${wasm_first}
  DEPENDS rollbook_web web_tables tools/start_profile.mjs cmake/web_site.cmake ${page_files}
  COMMENT "Splitting the wasm by what a start runs" VERBATIM)
add_custom_target(web_split DEPENDS ${wasm_first} ${wasm_more})
