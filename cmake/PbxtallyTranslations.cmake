# The interface languages besides English, the language of the sources.
set(PBXTALLY_LANGUAGES fr de)

# pbxtally_add_translations(TARGET NAME)
# Translates the texts of a library: translations/NAME_<language>.ts beside
# its sources, one file per interface language. `cmake --build build --target
# update_translations` takes new texts from the sources into them. The .qm
# files are built into bin/translations, where the analyzer looks for them
# beside the program, and are installed there.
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
    install(FILES ${qm_files} DESTINATION bin/translations)
endfunction()
