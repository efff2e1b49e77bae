# The interface languages besides English, the language of the sources.
set(PBXTALLY_LANGUAGES fr de)

# Where the .qm files are installed, and that place as seen from the
# programs' bin/ (share/ and bin/ lie side by side under every prefix), so
# that an installed analyzer finds them wherever the prefix is.
set(PBXTALLY_TRANSLATIONS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/pbxtally/translations)
file(RELATIVE_PATH PBXTALLY_TRANSLATIONS_FROM_BINDIR
    /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${PBXTALLY_TRANSLATIONS_INSTALL_DIR})

# pbxtally_add_translations(TARGET NAME)
# Translates the texts of a library: translations/NAME_<language>.ts beside
# its sources, one file per interface language. `cmake --build build --target
# update_translations` takes new texts from the sources into them. The .qm
# files are built into bin/translations, where the analyzer finds them when
# it runs from the build tree, and installed into share/pbxtally/translations
# with the analyzer, the one program that loads them.
function(pbxtally_add_translations target name)
    set(ts_files)
    foreach(language IN LISTS PBXTALLY_LANGUAGES)
        set(ts_file ${CMAKE_CURRENT_SOURCE_DIR}/translations/${name}_${language}.ts)
        set_source_files_properties(${ts_file} PROPERTIES
            OUTPUT_LOCATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations)
        list(APPEND ts_files ${ts_file})
    endforeach()
    qt_add_translations(${target}
        TS_FILES ${ts_files}
        QM_FILES_OUTPUT_VARIABLE qm_files
        LUPDATE_OPTIONS -locations none -no-obsolete)
    install(FILES ${qm_files} DESTINATION ${PBXTALLY_TRANSLATIONS_INSTALL_DIR}
        COMPONENT pbxtally-analyzer)
endfunction()
