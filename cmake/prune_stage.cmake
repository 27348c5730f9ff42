# Keeps the staged tree STAGE to what the build makes: removes every file (or link) below it that
# the manifest MANIFEST (one full path a line) does not name, then the folders left empty. A
# translation, catalog or picture whose source was removed from data/ thus leaves the stage too,
# and neither the program nor the package offers it any more.
file(STRINGS ${MANIFEST} wanted)
file(GLOB_RECURSE present LIST_DIRECTORIES false ${STAGE}/*)
set(stale ${present})
if(wanted)
  list(REMOVE_ITEM stale ${wanted})
endif()
foreach(file ${stale})
  file(RELATIVE_PATH name ${STAGE} ${file})
  message(STATUS "Removed from the stage, no longer built: ${name}")
  file(REMOVE ${file})
endforeach()

# The deepest folders first, so that a folder whose only content was an empty folder goes too.
file(GLOB_RECURSE entries LIST_DIRECTORIES true ${STAGE}/*)
set(folders)
foreach(entry ${entries})
  if(IS_DIRECTORY ${entry} AND NOT IS_SYMLINK ${entry})
    list(APPEND folders ${entry})
  endif()
endforeach()
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
  file(GLOB content ${folder}/*)
  if(NOT content)
    file(REMOVE_RECURSE ${folder})
  endif()
endforeach()
