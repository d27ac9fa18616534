# The Debian package: `cpack -G DEB` in a build directory makes
# telm_<version>_<arch>.deb from the project's install rules, with stripped
# programs, dependencies found by dpkg-shlibdeps, and the copyright file and
# changelog that Debian's policy asks for.
include(GNUInstallDirs)

set(TELM_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/telm)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in
  ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${TELM_GZIP} -9n -c ${CMAKE_BINARY_DIR}/packaging/changelog
    > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(telm-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${TELM_DOC_DIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${TELM_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME telm)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Telm developers")
set(CPACK_PACKAGE_CONTACT "The Telm developers <telm@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "reference for the addition theorems of trigonometry")
set(CPACK_PACKAGE_DESCRIPTION
  "Telm expands sin, cos, tg and ctg of a sum or difference of up to nine
arguments by the addition theorems, multiplies out every parenthesis and
typesets the result, for students and teachers. The formula can be copied as
text, LaTeX or a picture, and its derivation shown step by step.

The package holds the window, telm, and the command-line companion,
telm-expand, which prints the same results as text, LaTeX or Unicode and
draws them as PNG or SVG pictures.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The project has no public home yet, so the package names none.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The serif face the derivation window and the worksheet set mathematics in
# (without it they fall back to DejaVu Serif), and Qt's own dialogs in the
# window's language from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-cmu, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
