# Project-wide target helpers: every package's CMakeLists.txt calls these, so
# warnings, output folders and visibility are decided in one place.

include_guard(GLOBAL)

set(QX_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-error=deprecated-declarations)

function(qx_setup_target target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE ${QX_WARNINGS})
    set_target_properties(${target} PROPERTIES
        AUTOMOC ON
        CXX_VISIBILITY_PRESET default
        RUNTIME_OUTPUT_DIRECTORY ${QX_BIN_DIR}
        LIBRARY_OUTPUT_DIRECTORY ${QX_LIB_DIR}
        ARCHIVE_OUTPUT_DIRECTORY ${QX_LIB_DIR}/static)
endfunction()

# qx_add_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(qx_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES})
    qx_setup_target(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# qx_add_plugin(name SOURCES ... LIBS ...): a thin MODULE around a core library.
function(qx_add_plugin name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    qx_setup_target(${name})
    set_target_properties(${name} PROPERTIES PREFIX "libqx_")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# qx_add_executable(name SOURCES ... LIBS ...)
function(qx_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    qx_setup_target(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# A test that hangs fails after this many seconds instead of running into
# the limit of the whole run; ./qx test passes the same to ctest.
set(QX_TEST_TIMEOUT 300 CACHE STRING "Seconds a single test may take")

# qx_add_test(name SOURCES ... LIBS ... [LABELS ...]): one GoogleTest program,
# its cases discovered into CTest.
function(qx_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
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
