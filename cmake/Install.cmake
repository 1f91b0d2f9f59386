# What `cmake --install` lays out and `cpack -G DEB` packs:
#   bin/nightchase                                 the game
#   share/nightchase/                              its assets (found as ../share/nightchase from bin/)
#   share/nightchase/baked/                        what the build makes from them (the levels' surfaces)
#   share/applications/nightchase.desktop          the launcher entry
#   share/icons/hicolor/NxN/apps/nightchase.png    the icon, drawn by spritegen at build time
#   share/metainfo/io.github.nightchase.NightChase.metainfo.xml   the software centres' description
include(GNUInstallDirs)

install(TARGETS nightchase RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The developer panel's marker file opens a debug panel: it must never ship.
install(DIRECTORY ${NC_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nightchase
        PATTERN "tmp.txt" EXCLUDE)
install(DIRECTORY ${NC_BAKED_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nightchase/baked
        PATTERN "*.stamp" EXCLUDE PATTERN "*.partial" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/nightchase.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.nightchase.NightChase.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(NC_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${NC_ICON_DIR}/hicolor/256x256/apps/nightchase.png
  COMMAND spritegen --icons ${NC_ICON_DIR}
  DEPENDS spritegen
  COMMENT "Drawing the launcher icon"
  VERBATIM)
add_custom_target(nc_icons ALL DEPENDS ${NC_ICON_DIR}/hicolor/256x256/apps/nightchase.png)
install(DIRECTORY ${NC_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME nightchase)
set(CPACK_PACKAGE_VENDOR "The Night Chase developers")
set(CPACK_PACKAGE_CONTACT "Night Chase developers <nightchase@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D chase game: one killer hunts the survivors")
set(CPACK_PACKAGE_DESCRIPTION "On a small walled map one killer hunts the survivors: they press switches to open the exit door, rescue fallen team mates and walk out before the 45-second clock runs out.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY nightchase)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' packages come from what the binary links (dpkg-shlibdeps, part of dpkg-dev);
# the font, the software renderer, SDL, the sound mixer and libcurl are loaded at run time
# (dlopen: headless runs never map them), so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1-mesa-dri, libsdl2-2.0-0, libsdl2-mixer-2.0-0, libcurl4")
include(CPack)
