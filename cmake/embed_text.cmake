# Turns a text asset into a C++ source holding it as one string, so the
# program reads no file at run time. Usage:
#   cmake -DINPUT=file.txt -DOUTPUT=file.cpp -DSYMBOL=kName -P embed_text.cmake
file(READ "${INPUT}" content HEX)
string(LENGTH "${content}" hex_len)
set(bytes "")
set(col 0)
# Written as a byte list: raw string literals have length limits on some compilers.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT_NAME}; do not edit.\n"
  "namespace rollbook {\nextern const char ${SYMBOL}[] = {\n${bytes}\n0};\n}  // namespace rollbook\n")
