# Writes OUTPUT, a C++ file that holds the web catalog's stylesheet (STYLESHEET) and script
# (SCRIPT) as two string views of namespace site. The texts go in as raw string literals,
# which must not hold their closing delimiter.
set(delimiter "zelvo_site_asset")
set(body "// Made by cmake/EmbedSiteAssets.cmake from data/site; do not edit.\n#include <string_view>\n\nnamespace site {\n")
foreach(pair "kStyleSheet;${STYLESHEET}" "kScript;${SCRIPT}")
  list(GET pair 0 name)
  list(GET pair 1 file)
  file(READ "${file}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the text that ends the literal: )${delimiter}\"")
  endif()
  string(APPEND body "extern const std::string_view ${name};\nconst std::string_view ${name} = R\"${delimiter}(${text})${delimiter}\";\n")
endforeach()
string(APPEND body "\n}  // namespace site\n")
file(WRITE "${OUTPUT}.new" "${body}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
