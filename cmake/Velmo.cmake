# One helper per kind of target, so every library is built the same way.

set(VELMO_PCH_HEADERS
    <QString> <QStringList> <QVariant> <QDateTime> <QFile> <QDir> <QObject>
    <vector> <string> <memory> <functional> <optional> <map>)

set(VELMO_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# One precompiled header for every library and one for every test program, rather than
# one per target: a target reuses the header of a donor that links Qt Core only, so the
# donor's macros are a subset of every user's (GCC accepts extra macros the header does
# not test). Clang refuses a header built under other macros: the fuzz build keeps one
# header per target.
function(velmo_precompiled_headers name donor)
    if(VELMO_FUZZ)
        target_precompile_headers(${name} PRIVATE ${ARGN})
        return()
    endif()
    if(NOT TARGET ${donor})
        add_library(${donor} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
        set_target_properties(${donor} PROPERTIES AUTOMOC OFF)
        target_link_libraries(${donor} PRIVATE Qt6::Core)
        if(donor STREQUAL "velmo_pch_test")
            target_link_libraries(${donor} PRIVATE GTest::gtest)
        endif()
        target_compile_options(${donor} PRIVATE ${VELMO_WARNINGS} -pthread)
        target_precompile_headers(${donor} PRIVATE ${ARGN})
    endif()
    target_precompile_headers(${name} REUSE_FROM ${donor})
    # Some libraries bring -pthread, which defines _REENTRANT, and GCC refuses a header
    # built without a macro the system headers test: every user and donor compile with it.
    target_compile_options(${name} PRIVATE -pthread)
endfunction()

# velmo_library(<name> SOURCES ... [PUBLIC libs...] [PRIVATE libs...] [NO_UNITY])
function(velmo_library name)
    cmake_parse_arguments(A "NO_UNITY" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core ${A_PUBLIC} PRIVATE ${A_PRIVATE})
    target_compile_options(${name} PRIVATE ${VELMO_WARNINGS})
    velmo_precompiled_headers(${name} velmo_pch ${VELMO_PCH_HEADERS})
    if(NOT A_NO_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
endfunction()

# velmo_program(<name> SOURCES ... [LIBS ...])
function(velmo_program name)
    cmake_parse_arguments(A "SERVER" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    target_compile_options(${name} PRIVATE ${VELMO_WARNINGS})
endfunction()

# velmo_test(<name> SOURCES ... [LIBS ...]): one GoogleTest executable per folder,
# run under the offscreen Qt platform so no test needs a display.
function(velmo_test name)
    cmake_parse_arguments(A "SERVER" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE velmo_testsupport ${A_LIBS} GTest::gtest GTest::gmock)
    target_compile_options(${name} PRIVATE ${VELMO_WARNINGS})
    velmo_precompiled_headers(${name} velmo_pch_test ${VELMO_PCH_HEADERS} <gtest/gtest.h>)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    # SERVER: the tests need the PostgreSQL cluster of the test run.
    set(server_properties)
    if(A_SERVER)
        set(server_properties FIXTURES_REQUIRED velmo_pg)
    endif()
    # (before ENVIRONMENT, whose list would take the properties after it as its values)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${server_properties} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every listed subfolder that exists, so folders can land one at a time.
macro(velmo_subdirectories)
    foreach(dir ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endmacro()

# velmo_soname(<var> <library files...>): the soname of the first shared library listed (as
# pkg_check_modules or find_package found it), for a layer that opens it on first use
# (platform/system/libreria.h) instead of linking it.
function(velmo_soname var)
    set(nome)
    foreach(file ${ARGN})
        if(file MATCHES "\\.so(\\.|$)" AND EXISTS "${file}")
            execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${file}" OUTPUT_VARIABLE intestazione
                ERROR_QUIET RESULT_VARIABLE esito)
            if(esito EQUAL 0 AND intestazione MATCHES "SONAME +([^ \n]+)")
                set(nome "${CMAKE_MATCH_1}")
                break()
            endif()
        endif()
    endforeach()
    if(NOT nome)
        message(FATAL_ERROR "No soname found in ${ARGN}")
    endif()
    set(${var} "${nome}" PARENT_SCOPE)
endfunction()

# The program's own modules (shared objects opened on first use through
# platform/system/libreria.h, so the program starts without the heavy libraries they
# link) are built beside the program; tests and benchmarks find them there too.
set(VELMO_MODULI_DIR ${PROJECT_BINARY_DIR}/src/shell)

# velmo_module(<file name> SOURCES ... [LIBS ...]): <file name>.so in VELMO_MODULI_DIR. It
# links Qt and system libraries only, never the program's static libraries (whose state
# would be a second copy); it speaks through headers of plain types.
function(velmo_module name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${A_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE Qt6::Core ${A_LIBS})
    target_compile_options(${name} PRIVATE ${VELMO_WARNINGS})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${VELMO_MODULI_DIR})
endfunction()
