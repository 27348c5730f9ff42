# The installation under a prefix (`cmake --install BUILD --prefix PREFIX`) and the Debian package
# (`make deb`, CPack).
#
#   PREFIX/lib/zelvo/            the tree the programs read: bin/ beside config/, language/,
#                                palette/, library/, help/; found from the program's own path
#   PREFIX/bin/zelvocat, zelvo   relative links into the tree, so that PATH finds the programs
#   PREFIX/share/man/man1/       the manual pages
#
# Every link is relative and no path is written into a file, so the whole prefix may be moved.
# The package installs this under /opt/zelvo, links the programs from /usr/bin and puts the
# manual pages, compressed, into /usr/share/man, where PATH and man look on every system.

# ZELVO_INSTALL_TREE is set in the top-level CMakeLists.txt, before the install rules use it.
set(zelvo_links_dir ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${zelvo_links_dir}/prefix ${zelvo_links_dir}/usr-bin)

set(ZELVO_DEB_PREFIX /opt/zelvo)

# The programs that get a link in PREFIX/bin, where they exist in this build.
foreach(program zelvocat zelvo)
  if(NOT TARGET ${program})
    continue()
  endif()
  file(CREATE_LINK ../${ZELVO_INSTALL_TREE}/bin/${program} ${zelvo_links_dir}/prefix/${program} SYMBOLIC)
  install(FILES ${zelvo_links_dir}/prefix/${program} DESTINATION bin)
  file(CREATE_LINK ${ZELVO_DEB_PREFIX}/bin/${program} ${zelvo_links_dir}/usr-bin/${program} SYMBOLIC)
  install(FILES ${zelvo_links_dir}/usr-bin/${program} DESTINATION /usr/bin
    COMPONENT debian EXCLUDE_FROM_ALL)
endforeach()

# The package's files outside /opt/zelvo beside the links: the manual pages compressed where man
# looks (data/man/CMakeLists.txt), and its copyright, changelog and lintian overrides
# (data/debian/).
find_program(GZIP gzip REQUIRED)
set(zelvo_debian ${CMAKE_SOURCE_DIR}/data/debian)
set(zelvo_changelog ${CMAKE_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${zelvo_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
  COMMAND ${GZIP} -9nc ${zelvo_debian}/changelog > ${zelvo_changelog}
  DEPENDS ${zelvo_debian}/changelog VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${zelvo_changelog})
install(FILES ${zelvo_debian}/copyright ${zelvo_changelog} DESTINATION /usr/share/doc/zelvo
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${zelvo_debian}/lintian-overrides DESTINATION /usr/share/lintian/overrides
  RENAME zelvo COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME zelvo)
set(CPACK_PACKAGE_VENDOR "Zelvo")
# The maintainer named in the package; whoever builds a package for others sets their own.
set(ZELVO_MAINTAINER "Zelvo maintainers <maintainers@users.noreply.c-seed-933eeb91.example>"
  CACHE STRING "The maintainer named in the Debian package, as Name <address>")
set(CPACK_PACKAGE_CONTACT "${ZELVO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Full-screen catalog of electron-tube data")
# The extended description: lines of at most 79 columns, as Debian wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Zelvo is a keyboard-driven catalog of electron-tube data for radio and audio"
  "restorers: the function, base, numbered pin-out and description of each type,"
  "its substitutes and the types that fit its socket, with pictures of the bases,"
  "help, and English and German texts. It shows an 80x25 text screen with 16"
  "colours in any terminal and works offline. The command-line companion zelvo"
  "looks up the same catalog from a shell, for scripts and spreadsheets.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX ${ZELVO_DEB_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
# The shared libraries the programs use (libpng, and ncursesw and the C++ runtime when they are
# not linked into the programs) are found from the programs themselves. Curses linked in still
# reads the terminal descriptions of the system: the common ones are in ncurses-base, which is
# essential (on every system, so not named), the rest in ncurses-term.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ncurses-term")
# The picture helper prefers a terminal image viewer and draws with its own renderer otherwise.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "chafa")
# One package of the programs, the data and the links outside the prefix.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
# The plain manual pages of the prefix (component man) stay out: the package has them compressed.
set(CPACK_COMPONENTS_ALL Unspecified debian)
# CPack lists /opt itself in the package, so that dpkg would count it as the package's own and
# try to remove it with the package; the step after packing takes that one entry out.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_ZELVO_AR ${CMAKE_AR})
find_program(TAR tar REQUIRED)
set(CPACK_ZELVO_TAR ${TAR})
set(CPACK_ZELVO_GZIP ${GZIP})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/deb_without_opt.cmake)
include(CPack)
