# Turns a UTF-8 translation IN into a code page 437 one at OUT, charset line included, so that
# msgfmt builds a catalog whose texts the DOS screen shows byte for byte.
file(READ ${IN} po)
string(REPLACE "charset=UTF-8" "charset=CP437" po "${po}")
get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
file(WRITE ${OUT}.utf8 "${po}")
execute_process(COMMAND ${ICONV} -f UTF-8 -t CP437 ${OUT}.utf8 OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
file(REMOVE ${OUT}.utf8)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${IN} holds characters that code page 437 lacks")
endif()
