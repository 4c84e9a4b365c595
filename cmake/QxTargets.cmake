# Project-wide target helpers: every package's CMakeLists.txt calls these, so
# warnings, output folders, include paths and visibility are decided in one
# place.
#
# Include paths: a target sees only its own headers and those of the targets
# it links. Each target gets an include root of its own under
# build/include/<target>, holding one link per header listed in its SOURCES
# at the header's place in the source tree, so includes keep the form
# "framework/QxUtils.h" while a header of a target not linked cannot be
# found. A library's root is PUBLIC, a program's or test's PRIVATE.
#
# Visibility: libraries and plug-ins hide every symbol that is not marked.
# A library's export header is "<package>/<target>_export.h" (for qx_framework
# "framework/qx_framework_export.h") and defines <TARGET>_EXPORT
# (QX_FRAMEWORK_EXPORT): put it on every class and free function a header
# declares for use outside the library.

include_guard(GLOBAL)
include(GenerateExportHeader)

set(QX_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-error=deprecated-declarations)
set(QX_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)

function(qx_setup_target target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE ${QX_WARNINGS})
    set_target_properties(${target} PROPERTIES
        AUTOMOC ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        RUNTIME_OUTPUT_DIRECTORY ${QX_BIN_DIR}
        LIBRARY_OUTPUT_DIRECTORY ${QX_LIB_DIR}
        ARCHIVE_OUTPUT_DIRECTORY ${QX_LIB_DIR}/static)
endfunction()

# The programs report the version of the VERSION file.
configure_file(${CMAKE_CURRENT_LIST_DIR}/QxVersion.h.in ${PROJECT_BINARY_DIR}/generated/QxVersion.h @ONLY)
add_library(qx_version INTERFACE)
target_include_directories(qx_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

# Libraries, plug-ins and the two programs go into the package; test
# plug-ins and the other programs stay in the build tree.
function(qx_install_target target)
    set_property(GLOBAL APPEND PROPERTY QX_INSTALLED_TARGETS ${target})
endfunction()

# The folder of the current package relative to the source root ("framework/forms").
function(qx_package_path out)
    file(RELATIVE_PATH pkg ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(${out} ${pkg} PARENT_SCOPE)
endfunction()

# qx_include_root(target PUBLIC|PRIVATE sources...): the target's include
# root, with a link for each header among the sources.
function(qx_include_root target scope)
    set(root ${QX_INCLUDE_ROOT}/${target})
    # Links of headers since removed go; the generated export header stays,
    # so that a new configure does not rebuild everything that includes it.
    if(EXISTS ${root})
        file(GLOB_RECURSE old LIST_DIRECTORIES false ${root}/*)
        foreach(f IN LISTS old)
            if(IS_SYMLINK ${f})
                file(REMOVE ${f})
            endif()
        endforeach()
    endif()
    foreach(src IN LISTS ARGN)
        if(src MATCHES "\\.h$")
            get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
            file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
            get_filename_component(dir ${root}/${rel} DIRECTORY)
            file(MAKE_DIRECTORY ${dir})
            file(CREATE_LINK ${abs} ${root}/${rel} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()

# The export header of a library or plug-in, in its include root.
function(qx_export_header target)
    qx_package_path(pkg)
    string(TOUPPER ${target} upper)
    generate_export_header(${target}
        BASE_NAME ${upper}
        EXPORT_FILE_NAME ${QX_INCLUDE_ROOT}/${target}/${pkg}/${target}_export.h)
endfunction()

# qx_add_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(qx_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES})
    qx_setup_target(${name})
    qx_install_target(${name})
    qx_include_root(${name} PUBLIC ${ARG_SOURCES})
    qx_export_header(${name})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# qx_add_plugin(name SOURCES ... LIBS ... [TEST_ONLY]): a thin MODULE around a
# core library.
function(qx_add_plugin name)
    cmake_parse_arguments(ARG "TEST_ONLY" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    qx_setup_target(${name})
    if(NOT ARG_TEST_ONLY)
        qx_install_target(${name})
    endif()
    qx_include_root(${name} PRIVATE ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "libqx_")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# qx_add_executable(name SOURCES ... LIBS ... [INSTALL])
function(qx_add_executable name)
    cmake_parse_arguments(ARG "INSTALL" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    qx_include_root(${name} PRIVATE ${ARG_SOURCES})
    qx_setup_target(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    if(ARG_INSTALL)
        qx_install_target(${name})
    endif()
endfunction()

# qx_add_static_library(name SOURCES ... [PUBLIC_LIBS ...]): linked into test
# programs only (test support), so it needs no export header.
function(qx_add_static_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    qx_setup_target(${name})
    qx_include_root(${name} PUBLIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS})
endfunction()

# A test that hangs fails after this many seconds instead of running into
# the limit of the whole run; ./qx test passes the same to ctest.
set(QX_TEST_TIMEOUT 300 CACHE STRING "Seconds a single test may take")

# qx_add_test(name SOURCES ... LIBS ... [LABELS ...]): one GoogleTest program,
# its cases discovered into CTest.
function(qx_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    qx_include_root(${name} PRIVATE ${ARG_SOURCES})
    qx_setup_target(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    set(labels unit)
    if(ARG_LABELS)
        set(labels ${ARG_LABELS})
    endif()
    # Server tests share one server (and one of them stops it): one at a time.
    set(serial FALSE)
    if("server" IN_LIST labels)
        set(serial TRUE)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${labels}" RUN_SERIAL ${serial} TIMEOUT ${QX_TEST_TIMEOUT}
                   ENVIRONMENT "QX_BUILD_DIR=${PROJECT_BINARY_DIR}")
    # (ENVIRONMENT takes one variable here: a list is split into separate
    # properties by test discovery. The test main sets the Qt platform.)
    target_compile_definitions(${name} PRIVATE QX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
