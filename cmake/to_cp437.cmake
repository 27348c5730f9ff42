# Converts one UTF-8 text file IN to code page 437 at OUT.
get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
execute_process(COMMAND ${ICONV} -f UTF-8 -t CP437 ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "${IN} holds characters that code page 437 lacks")
endif()
