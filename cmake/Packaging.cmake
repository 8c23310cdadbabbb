# The packages people install, made by CPack over the install rules (./package.sh runs it): on
# Linux a Debian package, quillmere_<version>-<revision>_<arch>.deb. On Windows package.sh zips
# the deploy folder and makes the installer from the NSIS script configured here.
#
# Reproducible: CPack stamps every member of the package with SOURCE_DATE_EPOCH, which package.sh
# sets to the commit's time; the Debian changelog is dated by it too. Nothing that goes into a
# package may depend on the build folder or the clock.

set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "${QUILLMERE_SITE_NAME}")
set(CPACK_PACKAGE_CONTACT "${QUILLMERE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${QUILLMERE_UPDATE_SITE_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for a civil-defence handbook")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/packages")
set(CPACK_STRIP_FILES ON)
# Folders the packaging creates get these whatever the umask of the one who runs it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
    set(QUILLMERE_DEBIAN_REVISION 1)
    set(QUILLMERE_DEBIAN_VERSION "${PROJECT_VERSION}-${QUILLMERE_DEBIAN_REVISION}")
    set(CPACK_DEBIAN_PACKAGE_RELEASE "${QUILLMERE_DEBIAN_REVISION}")
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION education)
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Quillmere shows one civil-defence handbook, in Chinese, in a small window:
pick one of its 39 topics and read what to do. The topics cover recognising
and responding to attacks, shootings and hijacking; fire, chemical,
biological and radiation incidents; calling the police, evacuation and
self-rescue.

It starts at once, keeps no files or settings, and opens web pages only when
its update button or donation link is clicked.]=])

    # The libraries the program links, found by dpkg-shlibdeps (Qt brings its X11 platform
    # plugin). Without a CJK font every character of the handbook is an empty box. Qt's Wayland
    # plugin lets the window run natively on Wayland desktops (elsewhere Qt falls back to X11
    # through Xwayland), Qt's translations give its own dialogs and menus the user's language, and
    # WenQuanYi Micro Hei sets printed text so that a PDF's text reads back as printed.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
    # Reading aloud: Qt's Speech Dispatcher engine, the service and its Mandarin voice (espeak-ng).
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, fonts-wqy-microhei, qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

    # What Debian's policy asks of every package besides the install rules: the copyright in its
    # machine-readable format and the Debian changelog, gzipped without name or time. They are
    # installed only into the package (component deb, left out of a plain `cmake --install`).
    string(TIMESTAMP QUILLMERE_DEBIAN_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(_debian_dir "${PROJECT_BINARY_DIR}/debian")
    configure_file("${PROJECT_SOURCE_DIR}/res/debian/copyright.in" "${_debian_dir}/copyright" @ONLY)
    configure_file("${PROJECT_SOURCE_DIR}/res/debian/changelog.Debian.in"
        "${_debian_dir}/changelog.Debian" @ONLY)
    add_custom_command(OUTPUT "${_debian_dir}/changelog.Debian.gz"
        COMMAND "${QUILLMERE_GZIP}" -n -9 -k -f "${_debian_dir}/changelog.Debian"
        DEPENDS "${_debian_dir}/changelog.Debian"
        VERBATIM)
    add_custom_target(quillmere_debian_changelog ALL DEPENDS "${_debian_dir}/changelog.Debian.gz")
    set(_docdir "${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME}")
    install(FILES "${_debian_dir}/copyright" "${_debian_dir}/changelog.Debian.gz"
        DESTINATION "${_docdir}" COMPONENT deb EXCLUDE_FROM_ALL)

    # The package holds everything a plain install does, plus that component.
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
        "${PROJECT_BINARY_DIR};${PROJECT_NAME};deb;/")
endif()

if(WIN32)
    # The installer's script with the version and the maker filled in. makensis reads it as UTF-8
    # (the maker's name may be Chinese): package.sh runs it with -INPUTCHARSET UTF8.
    configure_file("${PROJECT_SOURCE_DIR}/res/windows/installer.nsi.in"
        "${PROJECT_BINARY_DIR}/installer.nsi" @ONLY)
endif()

include(CPack)
