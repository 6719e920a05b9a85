// Prints the face's tables for the page's script: with --js as a script
// that sets window.rollbookTables, else as JSON; to the file named after
// them, else to standard output. Built for the host, also by the web
// build, which runs it while it assembles the page.
#include <cstdio>
#include <cstring>

#include "app/tables_json.hpp"

int main(int argc, char** argv) {
  const bool js = argc > 1 && std::strcmp(argv[1], "--js") == 0;
  const char* path = argc > (js ? 2 : 1) ? argv[js ? 2 : 1] : nullptr;
  std::FILE* out = path ? std::fopen(path, "w") : stdout;
  if (!out) {
    std::perror(path);
    return 1;
  }
  const std::string json = rollbook::tables_json();
  std::fprintf(out, js ? "window[\"rollbookTables\"]=%s;\n" : "%s\n", json.c_str());
  return (path ? std::fclose(out) : std::fflush(out)) == 0 ? 0 : 1;
}
