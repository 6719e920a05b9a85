# Copies the page and its icons beside rollbook.js and writes the service
# worker, whose cache is named after a hash of every file it keeps.
set(page ${SOURCE}/src/platform/web/page)
file(COPY ${page}/index.html ${page}/manifest.webmanifest DESTINATION ${SITE})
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
configure_file(${page}/sw.js.in ${SITE}/sw.js @ONLY)
