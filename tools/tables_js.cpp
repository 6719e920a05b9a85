// Prints the face's tables for the page's script: with --js as a script
// that sets window.rollbookTables, else as JSON. Built for the host, also
// by the web build, which runs it while it assembles the page.
#include <cstdio>
#include <cstring>

#include "app/tables_json.hpp"

int main(int argc, char** argv) {
  const bool js = argc > 1 && std::strcmp(argv[1], "--js") == 0;
  const std::string json = rollbook::tables_json();
  std::printf(js ? "window[\"rollbookTables\"]=%s;\n" : "%s\n", json.c_str());
  return 0;
}
