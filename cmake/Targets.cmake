# One folder is one target, declared by one call. Source files are found by themselves.

include(GoogleTest)

# Adds every folder that matches one of the patterns and has a CMakeLists.txt.
function(layerdesk_add_folders)
    foreach(pattern IN LISTS ARGN)
        file(GLOB lists CONFIGURE_DEPENDS "${pattern}/CMakeLists.txt")
        foreach(list IN LISTS lists)
            cmake_path(GET list PARENT_PATH folder)
            add_subdirectory("${folder}")
        endforeach()
    endforeach()
endfunction()

# layerdesk_library(<name> [QT] [OUTPUT_NAME <file>] [PUBLIC <link>...] [PRIVATE <link>...])
#
# A shared library whose headers are included as "<name>/Header.h". QT runs moc, uic and rcc.
# A schema Sub/X.proto is compiled into the build folder and included as "<name>/Sub/X.pb.h"; it is
# registered, and imported by other schemas, as "X.proto".
function(layerdesk_library name)
    add_library(${name} SHARED)
    _layerdesk_folder_target(${name} ${ARGN})
endfunction()

# layerdesk_program(<name> [QT] [PRIVATE <link>...])
function(layerdesk_program name)
    add_executable(${name})
    _layerdesk_folder_target(${name} ${ARGN})
endfunction()

# layerdesk_tests(<name> [QT] [DISPLAY] [LINKS <link>...] [NEEDS <target>...])
#
# The test program <name>Tests, linked to the library <name> if there is one, its cases labelled
# <name>. DISPLAY gives each case an X server of its own. NEEDS lists what is run or read, not linked.
function(layerdesk_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT;DISPLAY" "" "LINKS;NEEDS")
    set(target ${name}Tests)
    add_executable(${target})
    _layerdesk_sources(${target} ${arg_QT})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${target} PRIVATE ${arg_LINKS} GTest::gmock_main)
    # Test code is quick to run and slow to optimise.
    target_compile_options(${target} PRIVATE -O0)

    if(TARGET ${name})
        get_target_property(type ${name} TYPE)
        if(type STREQUAL "SHARED_LIBRARY")
            target_link_libraries(${target} PRIVATE ${name})
        endif()
    endif()
    if(arg_NEEDS)
        add_dependencies(${target} ${arg_NEEDS})
    endif()
    if(arg_DISPLAY)
        set_target_properties(${target} PROPERTIES
            CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/with-display")
    endif()
    gtest_discover_tests(${target}
        TEST_PREFIX "${name}/"
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${name} TIMEOUT 600)
endfunction()

function(_layerdesk_folder_target name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "OUTPUT_NAME" "PUBLIC;PRIVATE")
    _layerdesk_sources(${name} ${arg_QT})
    _layerdesk_protobuf(${name})
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(arg_OUTPUT_NAME)
        set_target_properties(${name} PROPERTIES OUTPUT_NAME ${arg_OUTPUT_NAME})
    endif()

    # An include folder that shows this library alone keeps unlinked libraries out of sight.
    set(include_dir "${PROJECT_BINARY_DIR}/include/${name}")
    file(MAKE_DIRECTORY "${include_dir}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${include_dir}/${name}" SYMBOLIC)
    target_include_directories(${name} PUBLIC "${include_dir}")
endfunction()

function(_layerdesk_sources target qt)
    set(patterns *.cpp)
    if(qt)
        list(APPEND patterns *.h *.ui *.qrc)
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
        target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    target_sources(${target} PRIVATE ${sources})
    target_compile_options(${target} PRIVATE ${LAYERDESK_WARNINGS})
endfunction()

function(_layerdesk_protobuf name)
    file(GLOB_RECURSE schemas CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" *.proto)
    if(NOT schemas)
        return()
    endif()
    set(generated_dir "${PROJECT_BINARY_DIR}/generated/${name}")
    target_include_directories(${name} SYSTEM PUBLIC "${generated_dir}")

    # A schema is known by its bare file name, in stored descriptors and in imports alike, so each
    # is compiled from a copy in its own folder, and that folder is on the include path too.
    set(search_path "$<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>")
    foreach(schema IN LISTS schemas)
        get_filename_component(file_name "${schema}" NAME)
        get_filename_component(folder "${generated_dir}/${name}/${schema}" DIRECTORY)
        configure_file("${schema}" "${folder}/${file_name}" COPYONLY)
        target_include_directories(${name} SYSTEM PUBLIC "${folder}")
        string(REGEX REPLACE "proto$" "pb" output "${folder}/${file_name}")
        add_custom_command(OUTPUT "${output}.cc" "${output}.h"
            COMMAND protobuf::protoc "--cpp_out=${folder}" "-I${folder}"
                    "-I$<JOIN:${search_path},;-I>" "${folder}/${file_name}"
            DEPENDS "${schema}"
            COMMAND_EXPAND_LISTS VERBATIM)
        set_source_files_properties("${output}.cc" PROPERTIES COMPILE_OPTIONS -w)
        target_sources(${name} PRIVATE "${output}.cc")
    endforeach()
endfunction()
