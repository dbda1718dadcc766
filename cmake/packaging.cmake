# The Debian package: cpack -G DEB in the build folder, or scripts/package.
set(CPACK_PACKAGE_NAME folvenn)
set(CPACK_PACKAGE_VENDOR "The Folvenn developers")
set(CPACK_PACKAGE_CONTACT "The Folvenn developers <developers@folvenn.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make picture e-books and read them page by page")
set(CPACK_PACKAGE_DESCRIPTION
    "Folvenn makes picture e-books. A book is an ordered set of JPEG page
pictures kept in one password-protected book file. Chinese or Latin text
is printed onto the pages, as single lines, panels of lines or whole texts
flowing across pages; pictures are stamped, shapes drawn and pages
coloured; the book is read in a page-flip reader and published, also as a
web edition and as a PDF.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://folvenn.org")
# The libraries the programs link come from dpkg-shlibdeps; these are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, qt6-svg-plugins | libqt6svg6, fonts-arphic-uming | fonts-wqy-zenhei")

# Debian wants the copyright and a compressed changelog in the package's documentation folder.
set(debian_doc ${CMAKE_INSTALL_DATADIR}/doc/folvenn)
set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
folvenn_gzip(${CMAKE_SOURCE_DIR}/cmake/debian/changelog ${changelog_gz})
add_custom_target(debian_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${changelog_gz} DESTINATION ${debian_doc})

include(CPack)
