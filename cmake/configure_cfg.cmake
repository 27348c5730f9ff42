# Writes the configuration file IN to OUT in code page 437 terms (it is plain ASCII), with
# @ZELVO_BIN_DIR@ replaced by BIN_DIR, the directory that holds the program and its helpers.
file(READ ${IN} cfg)
string(REPLACE "@ZELVO_BIN_DIR@" "${BIN_DIR}" cfg "${cfg}")
get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
file(WRITE ${OUT} "${cfg}")
