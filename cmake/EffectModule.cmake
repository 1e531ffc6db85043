# add_effect_module(<name> FAMILY <family> SOURCES <files...> [LIBRARIES <libs...>])
#
# One effect module: a shared library named <name>.xtn in the modules folder, holding the
# contract glue, the module's own sources and any family designs it links, and exporting the
# four contract entry points and nothing else.
set(EFFECT_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/effect_exports.map)

function(add_effect_module name)
  cmake_parse_arguments(MODULE "" "FAMILY" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${name} MODULE ${MODULE_SOURCES} $<TARGET_OBJECTS:effect_exports>)
  target_link_libraries(${name} PRIVATE effect_contract ${MODULE_LIBRARIES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".xtn"
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${MODULE_OUTPUT_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${EFFECT_EXPORTS_MAP})
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${EFFECT_EXPORTS_MAP} -Wl,--no-undefined -Wl,-z,defs)
  set_property(GLOBAL APPEND PROPERTY EFFECT_MODULES ${name})
endfunction()
