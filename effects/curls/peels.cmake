# The page peel and film peel modules and their engine, compiled into each peel module:
# PeelEngine, and the glue that hands it the call lists of the sheet apply.
add_library(peel_engine STATIC peel_engine.cpp peel_geometry.cpp)
target_include_directories(peel_engine PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(peel_engine PUBLIC back_color effect_contract)

add_library(peel_module STATIC peel_module.cpp)
target_link_libraries(peel_module PUBLIC sheet_apply peel_engine)

set_target_properties(peel_engine peel_module PROPERTIES
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)

foreach(module peel1 peel2 peel3 peel4 peel5 peel6 peel7 peel8 peel9 peel11 peel12)
  add_subdirectory(${module})
endforeach()
