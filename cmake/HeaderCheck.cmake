# zalponos_check_headers(<target> LINK <libraries...> HEADERS <headers...>)
#
# A build check that every header compiles on its own: one generated source
# per header, which includes it twice (the second time proves its guard) and
# nothing else, compiled as part of the normal build with the include paths
# and definitions of <libraries>.
function(zalponos_check_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 check "" "" "LINK;HEADERS")
  set(sources)
  foreach(header IN LISTS check_HEADERS)
    get_filename_component(path ${header} ABSOLUTE)
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${path})
    string(MAKE_C_IDENTIFIER ${name} stem)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}/${stem}.cpp)
    file(CONFIGURE OUTPUT ${source}
         CONTENT "#include \"${path}\"\n#include \"${path}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PRIVATE ${check_LINK})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
