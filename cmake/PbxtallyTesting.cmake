# pbxtally_add_test(NAME SOURCES... LIBRARIES...)
# Adds one Qt Test executable and registers each of its test classes with
# CTest on its own, as NAME.CLASS (tst_analysis.TestGridSort), so that
# `ctest -R GridSort` runs one class. A test class is found in SOURCES as a
# QObject class that opens with Q_OBJECT and its private slots (the form
# clang-format gives it). An executable of several classes runs them
# through runTestClasses (tests/support/testrunner.h), which takes the class
# as its first argument and fails when its classes are not the ones
# registered here. Widgets run on the offscreen platform so tests need no
# display. Under CI (the variable CI set when the build is configured) a
# skipped case fails its test: CI has every package a test needs, so a skip
# there hides a check that never ran.
function(pbxtally_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE pbxtally_options Qt6::Test ${ARG_LIBRARIES})
    # Test tables are easier to read with plain string literals.
    target_compile_options(${name} PRIVATE -UQT_NO_CAST_FROM_ASCII -UQT_NO_CAST_TO_ASCII)

    set(classes)
    foreach(source IN LISTS ARG_SOURCES)
        set(path ${CMAKE_CURRENT_SOURCE_DIR}/${source})
        file(READ ${path} text)
        string(REGEX MATCHALL
            "\nclass [A-Za-z0-9_]+ : public QObject\n{\n    Q_OBJECT\n\nprivate slots:"
            found "${text}")
        foreach(declaration IN LISTS found)
            string(REGEX REPLACE "^\nclass ([A-Za-z0-9_]+) .*$" "\\1" class "${declaration}")
            list(APPEND classes ${class})
        endforeach()
        # A runner's list of classes changes when a class comes or goes.
        if(text MATCHES "runTestClasses\\(")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
        endif()
    endforeach()
    list(LENGTH classes count)
    if(count EQUAL 0)
        message(FATAL_ERROR "${name}: no test class in ${ARG_SOURCES}")
    endif()
    list(JOIN classes "," registered)

    foreach(class IN LISTS classes)
        # One class alone needs no choosing; QTEST_MAIN takes no class.
        if(count GREATER 1)
            add_test(NAME ${name}.${class} COMMAND ${name} ${class})
        else()
            add_test(NAME ${name}.${class} COMMAND ${name})
        endif()
        set_tests_properties(${name}.${class} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PBXTALLY_TEST_CLASSES=${registered}"
            TIMEOUT 600)
        if(DEFINED ENV{CI})
            set_tests_properties(${name}.${class} PROPERTIES FAIL_REGULAR_EXPRESSION "SKIP   : ")
        endif()
    endforeach()
endfunction()
