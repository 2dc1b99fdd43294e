# karvola_add_test(<name> [BOTH_ENGINES] SOURCES <files...> LIBS <targets...>)
# A Qt Test program run by CTest headless, with the offscreen platform. BOTH_ENGINES runs it
# a second time as <name>_sunucu with its books on the test server (KARVOLA_TEST_ENGINE=
# server); that run is skipped when the test command started no server, unless
# KARVOLA_REQUIRE_PG is set, when it fails.
function(karvola_add_test name)
  cmake_parse_arguments(T "BOTH_ENGINES" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE karvola_settings Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=Europe/Istanbul"
    TIMEOUT 600)
  if(T_BOTH_ENGINES)
    add_test(NAME ${name}_sunucu COMMAND ${name})
    set_tests_properties(${name}_sunucu PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=Europe/Istanbul;KARVOLA_TEST_ENGINE=server"
      SKIP_RETURN_CODE 77
      TIMEOUT 600)
  endif()
endfunction()

# Every subfolder of the calling folder that has a CMakeLists.txt, except those named in
# KARVOLA_SKIP_FOLDERS (a list of folder names, for building part of the tree).
set(KARVOLA_SKIP_FOLDERS "" CACHE STRING "Subfolders of tests/ and bench/ not to build")
function(karvola_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt
       AND NOT child IN_LIST KARVOLA_SKIP_FOLDERS)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
