# The Debian packages, built by CPack from the install rules' components:
# `cmake --build build --target package` (or `cpack` in build/) writes
# build/pbxtally_<version>_<arch>.deb and build/pbxtally-analyzer_<...>.deb.
#   pbxtally           the collector, pbxtallyctl, the unit; its maintainer
#                      scripts (packaging/debian/) make the user, the data
#                      directory and the databases, and run the unit
#   pbxtally-analyzer  the analyzer, the translations, its desktop entry and icon
set(PBXTALLY_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)

# Documents compressed as Debian wants them (gzip -n: the same bytes on
# every build): each package's changelog, and the manual pages.
set(packaging_build_dir ${CMAKE_BINARY_DIR}/packaging)
set(compressed)
foreach(document IN ITEMS debian/changelog man/Pbxtally_srv.1 man/pbxtallyctl.1 man/Pbxtally.1)
    get_filename_component(name ${document} NAME)
    set(output ${packaging_build_dir}/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${document}
            ${packaging_build_dir}/${name}
        COMMAND gzip -9 -n -f ${packaging_build_dir}/${name}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${document}
        VERBATIM)
    list(APPEND compressed ${output})
endforeach()
add_custom_target(pbxtally_compressed_documents ALL DEPENDS ${compressed})

foreach(component IN ITEMS pbxtally pbxtally-analyzer)
    install(FILES ${PBXTALLY_PACKAGING_DIR}/copyright ${packaging_build_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${component}
        COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
install(FILES ${packaging_build_dir}/Pbxtally_srv.1.gz ${packaging_build_dir}/pbxtallyctl.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT pbxtally)
install(FILES ${packaging_build_dir}/Pbxtally.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT pbxtally-analyzer)

# The changelog's latest entry names the version the packages carry.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PBXTALLY_PACKAGING_DIR}/changelog)
file(STRINGS ${PBXTALLY_PACKAGING_DIR}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^pbxtally \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/debian/changelog begins with \"${changelog_head}\": "
        "its latest entry must be of the version ${PROJECT_VERSION}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pbxtally)
set(CPACK_PACKAGE_VENDOR Holvex)
set(CPACK_PACKAGE_CONTACT "Holvex Pbxtally team <pbxtally@holvex.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${PBXTALLY_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL pbxtally pbxtally-analyzer)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Scripts 0755, the rest 0644, as dpkg wants them whatever the tree says.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What dpkg-shlibdeps cannot see: Qt's database drivers, loaded as plugins;
# the fonts with Arial's metrics that reports are laid out in; adduser for
# the service's user.
set(CPACK_DEBIAN_PBXTALLY_PACKAGE_NAME pbxtally)
set(CPACK_DEBIAN_PBXTALLY_PACKAGE_DEPENDS
    "adduser, libqt6sql6-sqlite, libqt6sql6-psql, fonts-liberation2")
set(CPACK_DEBIAN_PBXTALLY_DESCRIPTION
    "call logging and call accounting for telephone exchanges
The collector daemon Pbxtally_srv takes one call record per finished call
from the telephone exchange over TCP, stores it in an SQLite (or
PostgreSQL) call log, tests alert rules and mails alerts.
pbxtallyctl creates installations, imports old log files and writes
reports (JSON, CSV, PDF, HTML, Rich Text) without a display.
This package runs the collector as the systemd service Pbxtally, as the
system user pbxtally, on the data directory /var/lib/pbxtally.")
set(CPACK_DEBIAN_PBXTALLY_PACKAGE_CONTROL_EXTRA
    "${PBXTALLY_PACKAGING_DIR}/postinst;${PBXTALLY_PACKAGING_DIR}/prerm;${PBXTALLY_PACKAGING_DIR}/postrm")

# The analyzer stands alone: an analyzer on a workstation reads a PostgreSQL
# server's call log, and needs no collector of its own.
set(CPACK_DEBIAN_PBXTALLY-ANALYZER_PACKAGE_NAME pbxtally-analyzer)
set(CPACK_DEBIAN_PBXTALLY-ANALYZER_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, libqt6svg6, fonts-liberation2")
set(CPACK_DEBIAN_PBXTALLY-ANALYZER_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PBXTALLY-ANALYZER_PACKAGE_SUGGESTS pbxtally)
set(CPACK_DEBIAN_PBXTALLY-ANALYZER_DESCRIPTION
    "call accounting dashboards for telephone exchanges
The desktop analyzer Pbxtally logs a user in and shows the calls that the
collector of the package pbxtally stored: statistics, top callers,
destinations, countries, missed calls and their follow-up, charts by day
and by hour, lists, CSV exports and printed reports, in English, French
and German.")

include(CPack)
