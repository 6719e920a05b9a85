# The desktop app's documents as a distribution wants them: the licence as a
# copyright file, a changelog and a manual page (both compressed), and the
# AppStream entry that software centres list; then cpack's Debian package of
# it all. scripts/test builds the package and runs lintian on it.

set(ROLLBOOK_MAINTAINER "Rollbook maintainers <rollbook@example.org>" CACHE STRING
    "Name and address of the package's maintainer, as \"Name <address>\"")

set(pkg_dir ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${pkg_dir})

# The copyright file in Debian's machine-readable form, the licence's text
# indented under its field.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" license "${license}")
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n" "\n " LICENSE_TEXT " ${license}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${pkg_dir}/copyright @ONLY)

configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${pkg_dir}/changelog @ONLY)
set(VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/packaging/rollbook.1 ${pkg_dir}/rollbook.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.rollbook.rollbook.metainfo.xml
               ${pkg_dir}/org.rollbook.rollbook.metainfo.xml @ONLY)

# gzip -n: no name or time inside, so the same sources give the same bytes.
foreach(doc changelog rollbook.1)
  add_custom_command(
    OUTPUT ${pkg_dir}/${doc}.gz
    COMMAND gzip -9nc ${pkg_dir}/${doc} > ${pkg_dir}/${doc}.gz
    DEPENDS ${pkg_dir}/${doc}
    COMMENT "Compressing ${doc}")
endforeach()
add_custom_target(rollbook_docs ALL DEPENDS ${pkg_dir}/changelog.gz ${pkg_dir}/rollbook.1.gz)

set(doc_dest ${CMAKE_INSTALL_DATADIR}/doc/rollbook)
install(FILES ${pkg_dir}/copyright ${pkg_dir}/changelog.gz DESTINATION ${doc_dest})
install(FILES ${pkg_dir}/rollbook.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${pkg_dir}/org.rollbook.rollbook.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# cpack -G DEB: a Debian package of the same, its library needs found by
# dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME rollbook)
set(CPACK_PACKAGE_VENDOR "Rollbook")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "dice roller and character sheet for tabletop role-playing games")
# Lines under 80 columns, as Debian's description format wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A companion for tabletop role-playing games, made for a screen held"
  "upright: a dice roller (dice of 4 to 20 faces and a custom die, up to 40"
  "at a time), a character sheet whose skill checks and saving throws roll"
  "themselves, ten roll presets and ten resource counters. Four profiles are"
  "kept in one save file, written only when the player asks.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ROLLBOOK_MAINTAINER}")
# A helper for games, not a game itself: Debian's games section is for games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
