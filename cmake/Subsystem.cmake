# karvola_add_subsystem(<name> RULES <libraries...> WINDOWS <libraries...>)
#
# One subsystem of the program in two libraries, from the folder that calls it:
#   karvola_<name>_rules  the plain classes: every source outside the windows/ and report/
#                         folders. It links the base layer and other subsystems' rules only,
#                         so a widget reached from a rule fails to build.
#   karvola_<name>        the windows (windows/) and printed reports (report/) over the
#                         shared UI layer.
# RULES and WINDOWS name what each of the two uses besides.
function(karvola_add_subsystem name)
  cmake_parse_arguments(S "" "" "RULES;WINDOWS" ${ARGN})
  file(GLOB_RECURSE all RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(rules "")
  set(ui "")
  foreach(f ${all})
    if(f MATCHES "^(windows|report)/")
      list(APPEND ui ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    else()
      list(APPEND rules ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    endif()
  endforeach()
  add_library(karvola_${name}_rules STATIC ${rules})
  target_link_libraries(karvola_${name}_rules PUBLIC karvola_base ${S_RULES})
  add_library(karvola_${name} STATIC ${ui})
  target_link_libraries(karvola_${name} PUBLIC karvola_${name}_rules karvola_core ${S_WINDOWS})
endfunction()
