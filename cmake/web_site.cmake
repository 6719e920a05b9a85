# Copies the page and its icons beside rollbook.js and writes the service
# worker, whose cache is named after a hash of every file it keeps.
set(page ${SOURCE}/src/front/web/page)
file(COPY ${page}/manifest.webmanifest DESTINATION ${SITE})

# The page without its comments and indentation: every byte is loaded on
# every first visit. (Its script has no "// " inside a string.)
file(READ ${page}/index.html html)
string(REGEX REPLACE "<!--[^>]*-->" "" html "${html}")
string(REGEX REPLACE "/\\*[^*]*\\*/" "" html "${html}")
string(REGEX REPLACE "[ ]*// [^\n]*" "" html "${html}")
string(REGEX REPLACE "\n[ ]+" "\n" html "${html}")
string(REGEX REPLACE "\n\n+" "\n" html "${html}")
file(WRITE ${SITE}/index.html "${html}")
file(COPY ${SOURCE}/assets/icons/icon-192.png ${SOURCE}/assets/icons/icon-512.png
     DESTINATION ${SITE}/icons)
set(all "")
foreach(f index.html manifest.webmanifest rollbook.js rollbook.wasm icons/icon-192.png
          icons/icon-512.png)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND all ${h})
endforeach()
file(READ ${page}/sw.js.in sw)
string(APPEND all ${sw})
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 12 ROLLBOOK_WEB_VERSION)
string(REGEX REPLACE "^(//[^\n]*\n)+" "" sw "${sw}")
string(CONFIGURE "${sw}" sw @ONLY)
file(WRITE ${SITE}/sw.js "${sw}")
