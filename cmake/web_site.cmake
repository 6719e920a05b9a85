# Lays out the site from the page's source and the linked app in APP: the
# page with rollbook.js inlined, rollbook.wasm, the manifest and icons,
# and the service worker, whose cache is named after a hash of every file it
# keeps.
set(page ${SOURCE}/src/front/web/page)
file(MAKE_DIRECTORY ${SITE})
# What an earlier build of the other kind left.
file(GLOB left ${SITE}/rollbook* ${SITE}/page.more.js*)
if(left)
  file(REMOVE ${left})
endif()
file(COPY ${page}/manifest.webmanifest DESTINATION ${SITE})

# The page without its comments and indentation: every byte is loaded on
# every first visit. (Its script has no "// " inside a string.)
file(READ ${page}/index.html html)
string(REGEX REPLACE "<!--[^>]*-->" "" html "${html}")
string(REGEX REPLACE "/\\*[^*]*\\*/" "" html "${html}")
string(REGEX REPLACE "[ ]*// [^\n]*" "" html "${html}")
string(REGEX REPLACE "\n[ ]+" "\n" html "${html}")
string(REGEX REPLACE "\n\n+" "\n" html "${html}")

# The page's scripts marked data-rest (the panels closed at a start): with
# SPLIT a file of their own, page.more.js, that the loader brings with the
# rest of the app; else inline as any other.
set(rest_open "<script data-rest>")
set(page_rest "")
string(FIND "${html}" "${rest_open}" rest_at)
if(NOT rest_at EQUAL -1 AND SPLIT)
  string(SUBSTRING "${html}" ${rest_at} -1 tail)
  string(FIND "${tail}" "</script>" rest_end)
  string(LENGTH "${rest_open}" open_length)
  math(EXPR body_length "${rest_end} - ${open_length}")
  string(SUBSTRING "${tail}" ${open_length} ${body_length} page_rest)
  math(EXPR element_length "${rest_end} + 9")
  string(SUBSTRING "${tail}" 0 ${element_length} element)
  string(REPLACE "${element}\n" "" html "${html}")
  string(REPLACE "${element}" "" html "${html}")
else()
  string(REPLACE "${rest_open}" "<script>" html "${html}")
endif()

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
  if(page_rest)
    file(WRITE ${SITE}/page.more.js.html "<script>${page_rest}</script>")
    execute_process(COMMAND ${NODE} ${SOURCE}/tools/minify_scripts.mjs ${SITE}/page.more.js.html ${closure}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "tools/minify_scripts.mjs failed on the page's data-rest script")
    endif()
    file(READ ${SITE}/page.more.js.html page_rest)
    file(REMOVE ${SITE}/page.more.js.html)
    string(REGEX REPLACE "^<script>(.*)</script>$" "\\1" page_rest "${page_rest}")
  endif()
endif()
if(page_rest)
  file(WRITE ${SITE}/page.more.js "${page_rest}")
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

# rollbook.js goes into the page, at the end of its body, where the page's
# deferred tag ran the script; it runs in a function of its own, so its short
# names stay out of the page's globals. WASM_INLINE puts the wasm into the
# page too, as one string of a byte a character (tools/inline_wasm.mjs): the
# whole app in one response. Else the wasm is a file of its own, fetched from
# the page's head, and the script gets its bytes as Module.wasm once both are
# there: 4 KB less as sent, a round trip more before the first frame.
file(READ ${APP}/rollbook.js js)
string(FIND "${js}" "</script" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "rollbook.js holds \"</script\": it cannot be inlined as is")
endif()
set(tag "<script defer src=\"rollbook.js\"></script>")
# The page's head makes the Module (minified or not).
string(REGEX MATCH "<script>var Module ?= ?{};</script>" head_tag "${html}")
string(FIND "${html}" "${tag}" at)
set(head_at -1)
if(head_tag)
  string(FIND "${html}" "${head_tag}" head_at)
endif()
string(FIND "${html}" "</body>" end)
if(at EQUAL -1 OR head_at EQUAL -1 OR end EQUAL -1)
  message(FATAL_ERROR "index.html: no ${tag}, no Module made in its head or no </body> to place the app at")
endif()
string(REPLACE "${tag}\n" "" html "${html}")
string(REPLACE "${tag}" "" html "${html}")
# SPLIT: the wasm's first part goes where the whole wasm would, the rest is
# a file of its own, and its loader (rest_loader.js) runs before the script.
set(wasm ${APP}/rollbook.wasm)
set(loader "")
set(app_files "")
if(SPLIT)
  set(wasm ${APP}/rollbook.first.wasm)
  file(COPY ${APP}/rollbook.more.wasm DESTINATION ${SITE})
  file(READ ${page}/rest_loader.js loader)
  string(REGEX REPLACE "^(//[^\n]*\n)+" "" loader "${loader}")
  string(REGEX REPLACE "[ ]*// [^\n]*" "" loader "${loader}")
  string(REGEX REPLACE "\n[ ]+" "\n" loader "${loader}")
  string(REGEX REPLACE "\n\n+" "\n" loader "${loader}")
  if(EXISTS ${closure})
    file(WRITE ${APP}/rest_loader.html "<script>${loader}</script>")
    execute_process(COMMAND ${NODE} ${SOURCE}/tools/minify_scripts.mjs ${APP}/rest_loader.html ${closure}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "tools/minify_scripts.mjs failed on rest_loader.js")
    endif()
    file(READ ${APP}/rest_loader.html loader)
    string(REGEX REPLACE "^<script>(.*)</script>$" "\\1" loader "${loader}")
  endif()
  set(app_files rollbook.more.wasm)
  if(page_rest)
    list(APPEND app_files page.more.js)
  endif()
endif()
if(WASM_INLINE)
  execute_process(COMMAND ${NODE} ${SOURCE}/tools/inline_wasm.mjs ${wasm}
                          ${APP}/rollbook_wasm.js RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tools/inline_wasm.mjs failed")
  endif()
  file(READ ${APP}/rollbook_wasm.js wasm_js)
  string(REPLACE "</body>" "<script>${wasm_js}${loader}(function(){${js}})();</script>\n</body>" html "${html}")
else()
  configure_file(${wasm} ${SITE}/rollbook.wasm COPYONLY)
  string(REPLACE "${head_tag}"
    "<script>var Module={got:fetch(\"rollbook.wasm\").then(function(r){return r.arrayBuffer()})};</script>"
    html "${html}")
  string(REPLACE "</body>"
    "<script>${loader}Module.got.then(function(b){Module.wasm=b;(function(){${js}})()});</script>\n</body>"
    html "${html}")
  list(APPEND app_files rollbook.wasm)
endif()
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
foreach(f index.html ${app_files} manifest.webmanifest icons/icon-192.png icons/icon-512.png qrcode.js)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND all ${h})
endforeach()
file(READ ${page}/sw.js.in sw)
string(APPEND all ${sw})
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 12 ROLLBOOK_WEB_VERSION)
string(REGEX REPLACE "^(//[^\n]*\n)+" "" sw "${sw}")
string(REGEX REPLACE "\n//[^\n]*" "" sw "${sw}")
set(ROLLBOOK_WEB_FILES "")
foreach(f ${app_files})
  string(APPEND ROLLBOOK_WEB_FILES "'${f}', ")
endforeach()
string(CONFIGURE "${sw}" sw @ONLY)
file(WRITE ${SITE}/sw.js "${sw}")

set(app_files_at "")
foreach(f ${app_files})
  list(APPEND app_files_at ${SITE}/${f})
endforeach()
# Each text file gzipped and brotli-compressed beside it, as static hosts
# serve them (tools/precompress.mjs: zopfli where it is installed).
execute_process(COMMAND ${NODE} ${SOURCE}/tools/precompress.mjs ${SITE}/index.html
                        ${SITE}/manifest.webmanifest ${SITE}/sw.js ${SITE}/qrcode.js ${app_files_at}
                        RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "tools/precompress.mjs failed")
endif()
