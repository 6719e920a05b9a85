# Turns the pixel-font design into a C++ source holding its glyphs as data,
# so the program neither reads a file nor parses the design at run time.
# Usage:
#   cmake -DINPUT=font.txt -DINPUT_NAME=name -DOUTPUT=file.cpp -P embed_font.cmake
# A block is a header "U+XXXX name" (or "B+XXXX name" for a bold form) and
# the 11 rows after it; a row's "#" in column c is bit c of its byte, and the
# last row's length is the glyph's width. Other lines are ignored.
file(STRINGS "${INPUT}" lines)
set(plain "")
set(bold "")
set(rows_left 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "\r$" "" line "${line}")
  if(rows_left GREATER 0)
    string(LENGTH "${line}" width)
    set(bits 0)
    set(c 0)
    while(c LESS width AND c LESS 8)
      string(SUBSTRING "${line}" ${c} 1 ch)
      if(ch STREQUAL "#")
        math(EXPR bits "${bits} | (1 << ${c})")
      endif()
      math(EXPR c "${c} + 1")
    endwhile()
    list(APPEND rows ${bits})
    math(EXPR rows_left "${rows_left} - 1")
    if(rows_left EQUAL 0)
      list(JOIN rows "," row_list)
      string(APPEND ${kind} "  {0x${cp}, ${width}, {${row_list}}},\n")
    endif()
  elseif(line MATCHES "^([UB])\\+([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])")
    set(cp ${CMAKE_MATCH_2})
    if(CMAKE_MATCH_1 STREQUAL "U")
      set(kind plain)
    else()
      set(kind bold)
    endif()
    set(rows "")
    set(rows_left 11)
  endif()
endforeach()
if(plain STREQUAL "")
  message(FATAL_ERROR "${INPUT_NAME}: no glyphs")
endif()
file(WRITE "${OUTPUT}" "// Generated from ${INPUT_NAME}; do not edit.\n"
  "#include <iterator>\n\n#include \"draw/font.hpp\"\n\nnamespace rollbook {\n"
  "extern const DesignGlyph kPixelFontGlyphs[] = {\n${plain}};\n"
  "extern const std::size_t kPixelFontGlyphCount = std::size(kPixelFontGlyphs);\n"
  "extern const DesignGlyph kPixelFontBoldForms[] = {\n${bold}  {}};\n"
  "extern const std::size_t kPixelFontBoldFormCount = std::size(kPixelFontBoldForms) - 1;\n"
  "}  // namespace rollbook\n")
