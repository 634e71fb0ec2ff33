# CPack settings for dist/linux/tavrel_<version>_<arch>.deb (scripts/build
# runs cpack with the configuration this writes into the build folder).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavrel maintainers")
set(CPACK_PACKAGE_CONTACT "Tavrel maintainers <maintainers@users.noreply.c-seed-43adfd86.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package of everything installed, whatever else the build installs.
set(CPACK_DEB_COMPONENT_INSTALL OFF)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The first line is the synopsis; CPack indents the rest and marks empty lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[elevator screensaver: a six-floor building in cross-section
タブレル (Tavrel) shows a cross-section of a six-floor building with one
elevator car. Passengers appear on the floors, queue beside the shaft,
call the car, ride and leave at their floor; the building is busy in even
minutes and quiet in odd ones.

六階建てのビルの断面と一台のエレベーター。乗客が各階に現れ、シャフトの横に
並んでエレベーターを呼び、乗り込み、行き先の階で降りて去っていきます。

The program runs in XScreenSaver, xfce4-screensaver, MATE's screensaver
and xsecurelock, or by hand in its own window; in a Wayland session it is a
native client: a saver on every output for swayidle or hypridle
(tavrel -fullscreen), or an animated background (tavrel -background).]=])
# The libraries come from dpkg-shlibdeps (X11's and Wayland's both, as the
# program chooses one when it starts); the scene's text asks fontconfig for
# a Japanese Gothic, which this font package provides (IPAPGothic). On a
# compositor that draws no title bars (GNOME's), libdecor draws the window's
# through a plugin it loads at run time, which no library check can find.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
if("wayland" IN_LIST TAVREL_PROGRAM_BACKENDS)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libdecor-0-plugin-1-cairo | libdecor-0-plugin-1")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | xfce4-screensaver | mate-screensaver | xsecurelock | swayidle")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
