# What `cmake --install` puts into the prefix, and the Debian package CPack
# builds from it (scripts/package).
set(GLYPHWRIGHT_APP_ID org.glyphwright.Glyphwright)

install(TARGETS glyphwright rcftool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES desktop/${GLYPHWRIGHT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/glyphwright-rcf.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
configure_file(desktop/${GLYPHWRIGHT_APP_ID}.metainfo.xml
               ${CMAKE_CURRENT_BINARY_DIR}/${GLYPHWRIGHT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${GLYPHWRIGHT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon in the hicolor sizes: the 32 x 32 drawing, its whole-number
# enlargements, the smaller sizes panels and menus ask for, averaged from it,
# and a scalable one (tools/make_icon.py draws them all).
set(icon_files 16 resources/icons/16/glyphwright.png
               24 resources/icons/24/glyphwright.png
               32 resources/glyphwright.png
               48 resources/icons/48/glyphwright.png
               64 resources/icons/64/glyphwright.png
               128 resources/icons/128/glyphwright.png
               256 resources/icons/256/glyphwright.png)
while(icon_files)
  list(POP_FRONT icon_files size file)
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${GLYPHWRIGHT_APP_ID}.png)
endwhile()
install(FILES resources/icons/scalable/glyphwright.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${GLYPHWRIGHT_APP_ID}.svg)

# A manual page for each program, compressed as Debian has them (gzip -n:
# the same bytes whenever they are built).
foreach(page glyphwright.1 rcftool.1)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/man/${page} > ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/man/${page})
  list(APPEND manual_pages ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's documents in the place Debian has for them (lintian checks
# the .deb for the copyright file and a changelog).
set(GLYPHWRIGHT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/glyphwright)
install(FILES cmake/debian/copyright DESTINATION ${GLYPHWRIGHT_DOC_DIR})
# A native package's changelog, compressed as Debian has it (gzip -n: the
# same bytes whenever it is built).
configure_file(cmake/debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${GLYPHWRIGHT_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glyphwright)
set(CPACK_PACKAGE_VENDOR "Glyphwright developers")
set(CPACK_PACKAGE_CONTACT "Glyphwright developers <glyphwright@glyphwright.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the RCF bitmap fonts of a game")
set(CPACK_PACKAGE_DESCRIPTION "Glyphwright edits the bitmap fonts of a game, stored in RCF files.\n\
It draws replacement glyphs from any installed font, touches them up with a\n\
pixel brush and writes them back in place, leaving every other byte of the\n\
file as it was. rcftool checks, exports, imports and renders such fonts from\n\
the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Qt's libraries, found by dpkg-shlibdeps
# The platform plugins the window needs: libqt6gui6 only recommends them, so
# an installation without recommends would start no window at all.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
