# Installation and the Debian package.
#
# The installed tree keeps the build tree's shape below a private folder,
# so the programs find their plug-ins (../lib) and their configuration
# (../etc) the same way in both:
#   /usr/lib/qx-suite/bin      qx-suite, qx-cli
#   /usr/lib/qx-suite/lib      libraries and plug-ins
#   /usr/lib/qx-suite/etc  ->  /etc/qx-suite
#   /usr/lib/qx-suite/share -> /usr/share/qx-suite (the manual)
#   /usr/bin/qx-suite, /usr/bin/qx-cli  ->  the programs above

include_guard(GLOBAL)

set(QX_PRIVATE_DIR lib/qx-suite)

get_property(qx_targets GLOBAL PROPERTY QX_INSTALLED_TARGETS)
foreach(target ${qx_targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
        install(TARGETS ${target} RUNTIME DESTINATION ${QX_PRIVATE_DIR}/bin)
        install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
            file(CREATE_LINK ../${QX_PRIVATE_DIR}/bin/${target}
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${target}\" SYMBOLIC)")
    else()
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
        install(TARGETS ${target} LIBRARY DESTINATION ${QX_PRIVATE_DIR}/lib)
    endif()
endforeach()

# Configuration: the folder lives under /etc; the private tree links to it.
install(DIRECTORY packaging/etc/ DESTINATION /etc/qx-suite)
install(CODE "file(CREATE_LINK /etc/qx-suite
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QX_PRIVATE_DIR}/etc\" SYMBOLIC)")

# The schema scripts and the reference data the programs carry, readable
# by whoever looks after the installation.
install(DIRECTORY db/migrations db/geography DESTINATION share/qx-suite/db)

# The manual, found by the programs at ../share/manuale.
install(DIRECTORY ${PROJECT_BINARY_DIR}/share/manuale DESTINATION share/qx-suite)
install(CODE "file(CREATE_LINK ../../share/qx-suite
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QX_PRIVATE_DIR}/share\" SYMBOLIC)")

install(FILES packaging/qx-suite.desktop DESTINATION share/applications)
install(FILES packaging/qx-suite.svg DESTINATION share/icons/hicolor/scalable/apps)
find_program(QX_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/qx-cli.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${QX_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/qx-cli.1 > ${PROJECT_BINARY_DIR}/man/qx-cli.1.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/qx-cli.1
    VERBATIM)
add_custom_target(qx_man ALL DEPENDS ${PROJECT_BINARY_DIR}/man/qx-cli.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/man/qx-cli.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qx-suite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Qx Suite <qx-suite@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Suite per le segreterie scolastiche")
set(CPACK_PACKAGE_DESCRIPTION "Anagrafe di alunni, genitori e personale con codici fiscali e indirizzi di famiglia, classi e piani di studio, sessioni e scale di valutazione, stampe, parametri e calendario delle festività, su un database Firebird.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# Linked libraries are found by dpkg-shlibdeps; what is loaded at run time
# (the embedded engine, the database driver of Qt) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${QX_LIB_DIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, libqt6sql6-ibase, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
