# Run by CPack after it has packed (CPACK_POST_BUILD_SCRIPTS): takes the entry of /opt itself
# out of each Debian package's file list, so that dpkg does not count /opt as the package's own
# and does not try to remove it (and warn that it cannot) when the package is removed. /opt
# exists on every Debian system (base-files makes it). The package's members keep their order:
# debian-binary, the control archive, the data archive.
foreach(deb ${CPACK_PACKAGE_FILES})
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(dir ${deb}.parts)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${CPACK_ZELVO_AR} x ${deb} WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${dir}/data.tar.gz)
    message(FATAL_ERROR "${deb}: cannot take the package apart (no data.tar.gz)")
  endif()
  file(GLOB control RELATIVE ${dir} ${dir}/control.tar.*)
  # The data archive is unpacked and packed again from its own list of members, in their order,
  # less the one entry; the files keep their modes, times and links, and root owns them all.
  set(tree ${dir}/tree)
  file(MAKE_DIRECTORY ${tree})
  execute_process(COMMAND ${CPACK_ZELVO_TAR} -tzf ${dir}/data.tar.gz
    OUTPUT_FILE ${dir}/members RESULT_VARIABLE rc)
  if(rc EQUAL 0)
    execute_process(COMMAND ${CPACK_ZELVO_TAR} -xpzf ${dir}/data.tar.gz -C ${tree}
      RESULT_VARIABLE rc)
  endif()
  if(rc EQUAL 0)
    file(STRINGS ${dir}/members members)
    list(REMOVE_ITEM members ./opt/ ./opt)
    list(JOIN members "\n" kept)
    file(WRITE ${dir}/kept "${kept}\n")
    file(REMOVE ${dir}/data.tar.gz)
    execute_process(COMMAND ${CPACK_ZELVO_TAR} -cf ${dir}/data.tar --format=gnu --no-recursion
      --owner=root:0 --group=root:0 -C ${tree} -T ${dir}/kept RESULT_VARIABLE rc)
  endif()
  if(rc EQUAL 0)
    execute_process(COMMAND ${CPACK_ZELVO_GZIP} -9n data.tar WORKING_DIRECTORY ${dir}
      RESULT_VARIABLE rc)
  endif()
  if(rc EQUAL 0)
    file(REMOVE ${deb})
    execute_process(COMMAND ${CPACK_ZELVO_AR} rc ${deb} debian-binary ${control} data.tar.gz
      WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc)
  endif()
  file(REMOVE_RECURSE ${dir})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${deb}: cannot write the package without the entry of /opt")
  endif()
endforeach()
