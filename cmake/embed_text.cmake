# Turns a text asset into a C++ source holding it as one string, so the
# program reads no file at run time. Usage:
#   cmake -DINPUT=file.txt -DOUTPUT=file.cpp -DSYMBOL=kName [-DFONT=ON] -P embed_text.cmake
# FONT=ON keeps of a pixel-font design only what its reader uses: each
# glyph's "U+XXXX" (or bold form's "B+XXXX") header without its name, and
# its rows. Comments, names and blank lines would be a third of the web
# app's data.
if(FONT)
  file(READ "${INPUT}" text)
  set(text "\n${text}")
  string(REGEX REPLACE "\n([UB])\\+([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])[^\n]*" "\n\\1+\\2" text "${text}")
  # A comment is a line that starts with "#" and holds something besides
  # "#" and "."; glyph rows hold nothing else.
  string(REGEX REPLACE "\n#[^\n]*[^#.\n][^\n]*" "" text "${text}")
  string(REGEX REPLACE "\n\n+" "\n" text "${text}")
  string(REGEX REPLACE "^\n" "" text "${text}")
  string(HEX "${text}" content)
else()
  file(READ "${INPUT}" content HEX)
endif()
# Written as a byte list: raw string literals have length limits on some compilers.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT_NAME}; do not edit.\n"
  "namespace rollbook {\nextern const char ${SYMBOL}[] = {\n${bytes}\n0};\n}  // namespace rollbook\n")
