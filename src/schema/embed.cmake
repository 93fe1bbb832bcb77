# Writes a C++ source that holds files byte for byte, as string literals made of
# "\xNN" escapes (no byte needs quoting rules, and NULs survive because lengths are
# explicit). Run as a script:
#   cmake -DROOT=<folder> -DFILES=<a;b;...> -DOUTPUT=<file.cpp> -P embed.cmake
# FILES are paths relative to ROOT, slash-separated; they become the embedded paths.

set(source "// Generated from the schema files at build time; do not edit.\n")
string(APPEND source "#include \"schema/embedded.h\"\n\nnamespace schema::embedded {\n\nnamespace {\n\n")

set(index 0)
set(table "")
foreach(path IN LISTS FILES)
  file(READ "${ROOT}/${path}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(APPEND source "constexpr char kBytes${index}[] =\n")
  if(size EQUAL 0)
    string(APPEND source "    \"\"")
  endif()
  # 64 bytes per line keeps the generated file readable and diff-friendly.
  set(offset 0)
  while(offset LESS hex_length)
    string(SUBSTRING "${hex}" ${offset} 128 chunk)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" chunk "${chunk}")
    string(APPEND source "    \"${chunk}\"\n")
    math(EXPR offset "${offset} + 128")
  endwhile()
  string(APPEND source ";\n\n")
  string(APPEND table "    {\"${path}\", std::string_view(kBytes${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()

string(APPEND source "constexpr EmbeddedFile kFiles[] = {\n${table}};\n\n}  // namespace\n\n")
string(APPEND source "std::span<const EmbeddedFile> Files() { return kFiles; }\n\n}  // namespace schema::embedded\n")

file(WRITE "${OUTPUT}" "${source}")
