# Lays out the site from the page's source and the linked app in APP: the
# page with rollbook.js and rollbook.wasm inlined, the manifest and icons,
# and the service worker, whose cache is named after a hash of every file it
# keeps.
set(page ${SOURCE}/src/front/web/page)
file(MAKE_DIRECTORY ${SITE})
file(REMOVE ${SITE}/rollbook.wasm ${SITE}/rollbook.js)  # from builds that served them apart
file(COPY ${page}/manifest.webmanifest DESTINATION ${SITE})

# The page without its comments and indentation: every byte is loaded on
# every first visit. (Its script has no "// " inside a string.)
file(READ ${page}/index.html html)
string(REGEX REPLACE "<!--[^>]*-->" "" html "${html}")
string(REGEX REPLACE "/\\*[^*]*\\*/" "" html "${html}")
string(REGEX REPLACE "[ ]*// [^\n]*" "" html "${html}")
string(REGEX REPLACE "\n[ ]+" "\n" html "${html}")
string(REGEX REPLACE "\n\n+" "\n" html "${html}")

# The page's own scripts minified by the closure compiler that rollbook.js
# goes through (tools/minify_scripts.mjs), where npm installed it.
set(closure ${SOURCE}/node_modules/.bin/google-closure-compiler)
if(EXISTS ${closure})
  file(WRITE ${SITE}/index.html "${html}")
  execute_process(COMMAND ${NODE} ${SOURCE}/tools/minify_scripts.mjs ${SITE}/index.html ${closure}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tools/minify_scripts.mjs failed")
  endif()
  file(READ ${SITE}/index.html html)
endif()

# The face's tables (TABLES, from tools/tables_js.cpp) take the place of
# their tag, before the page's scripts that read them.
set(tag "<script src=\"tables.js\"></script>")
string(FIND "${html}" "${tag}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "index.html: no ${tag} to place the face's tables at")
endif()
file(READ ${TABLES} tables)
string(STRIP "${tables}" tables)
string(REPLACE "${tag}" "<script>${tables}</script>" html "${html}")

# rollbook.js and the wasm go into the page, at the end of its body, where
# the page's deferred tag ran the script: the whole app in one response, with
# no second round trip before the wasm can start. The wasm is one string of a
# byte a character (tools/inline_wasm.mjs), which the script hands over as
# Module.wasm; the script runs in a function of its own, so its short names
# stay out of the page's globals.
execute_process(COMMAND ${NODE} ${SOURCE}/tools/inline_wasm.mjs ${APP}/rollbook.wasm
                        ${APP}/rollbook_wasm.js RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "tools/inline_wasm.mjs failed")
endif()
file(READ ${APP}/rollbook_wasm.js wasm_js)
file(READ ${APP}/rollbook.js js)
string(FIND "${js}" "</script" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "rollbook.js holds \"</script\": it cannot be inlined as is")
endif()
set(tag "<script defer src=\"rollbook.js\"></script>")
string(FIND "${html}" "${tag}" at)
string(FIND "${html}" "</body>" end)
if(at EQUAL -1 OR end EQUAL -1)
  message(FATAL_ERROR "index.html: no ${tag} or no </body> to inline rollbook.js at")
endif()
string(REPLACE "${tag}\n" "" html "${html}")
string(REPLACE "${tag}" "" html "${html}")
string(REPLACE "</body>" "<script>${wasm_js}(function(){${js}})();</script>\n</body>" html "${html}")
file(WRITE ${SITE}/index.html "${html}")

file(COPY ${SOURCE}/assets/icons/icon-192.png ${SOURCE}/assets/icons/icon-512.png
     DESTINATION ${SITE}/icons)
# The QR code encoder (npm's qrcode-generator), a file of its own: the page
# loads it only when a profile is handed over.
set(qr ${SOURCE}/node_modules/qrcode-generator/dist/qrcode.js)
if(NOT EXISTS ${qr})
  message(FATAL_ERROR "no ${qr}: run scripts/setup, which installs the npm packages")
endif()
file(COPY ${qr} DESTINATION ${SITE})
set(all "")
foreach(f index.html manifest.webmanifest icons/icon-192.png icons/icon-512.png qrcode.js)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND all ${h})
endforeach()
file(READ ${page}/sw.js.in sw)
string(APPEND all ${sw})
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 12 ROLLBOOK_WEB_VERSION)
string(REGEX REPLACE "^(//[^\n]*\n)+" "" sw "${sw}")
string(REGEX REPLACE "\n//[^\n]*" "" sw "${sw}")
string(CONFIGURE "${sw}" sw @ONLY)
file(WRITE ${SITE}/sw.js "${sw}")

# Each text file gzipped and brotli-compressed beside it, as static hosts
# serve them (tools/precompress.mjs: zopfli where it is installed).
execute_process(COMMAND ${NODE} ${SOURCE}/tools/precompress.mjs ${SITE}/index.html
                        ${SITE}/manifest.webmanifest ${SITE}/sw.js ${SITE}/qrcode.js
                        RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "tools/precompress.mjs failed")
endif()
