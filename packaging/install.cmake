# Installation and the Debian package. The program, its application library
# and the media module keep the layout of the build tree (zeriko beside
# data/ and the module), so they live together under lib/nuqtara and the
# program is linked into bin.
include(GNUInstallDirs)
set(NUQTARA_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/nuqtara)

install(TARGETS zeriko RUNTIME DESTINATION ${NUQTARA_INSTALL_DIR})
install(TARGETS zeriko_media LIBRARY DESTINATION ${NUQTARA_INSTALL_DIR})
install(TARGETS app LIBRARY DESTINATION ${NUQTARA_INSTALL_DIR}/data)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/app/assets/ DESTINATION ${NUQTARA_INSTALL_DIR}/data/assets)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../${NUQTARA_INSTALL_DIR}/zeriko \"\${bin}/zeriko\" SYMBOLIC)
")

install(FILES ${PROJECT_SOURCE_DIR}/packaging/app.nuqtara.Nuqtara.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(NUQTARA_VERSION ${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/packaging/app.nuqtara.Nuqtara.metainfo.xml
  ${CMAKE_BINARY_DIR}/app.nuqtara.Nuqtara.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/app.nuqtara.Nuqtara.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/app/assets/app_logo.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME app.nuqtara.Nuqtara.png)
install(FILES ${PROJECT_SOURCE_DIR}/app/assets/fonts/OFL.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME fonts-noto-naskh-arabic-OFL.txt)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nuqtara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Nuqtara")
set(CPACK_PACKAGE_CONTACT "Nuqtara developers <dev@nuqtara.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arabic on-screen keyboard that types into any application")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Libraries the binaries link are computed (dpkg-shlibdeps); what is loaded
# at run time by name is listed: the X11 platform plug-in, the GStreamer
# plug-ins that decode MP3 and talk to the sound server; xdg-open hands the
# checkout pages and the prepared e-mails to the user's programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, xdg-utils")
include(CPack)
