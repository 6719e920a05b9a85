# Every header of src/ compiles on its own: each gets a source of its own
# that includes it alone, twice (so its guard holds too). The SDL front
# end's headers need SDL and are checked where the desktop app is built.
file(GLOB_RECURSE all_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
     ${CMAKE_SOURCE_DIR}/src/*.hpp)
if(NOT ROLLBOOK_DESKTOP)
  list(FILTER all_headers EXCLUDE REGEX "^front/sdl/sdl_")
endif()
set(header_sources)
foreach(header ${all_headers})
  string(MAKE_C_IDENTIFIER ${header} id)
  set(source ${CMAKE_BINARY_DIR}/header_alone/${id}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n#include \"${header}\"\n")
  list(APPEND header_sources ${source})
endforeach()
add_library(rollbook_headers_alone OBJECT ${header_sources})
target_link_libraries(rollbook_headers_alone PRIVATE rollbook_core)
if(ROLLBOOK_DESKTOP)
  target_link_libraries(rollbook_headers_alone PRIVATE SDL2::SDL2)
endif()
