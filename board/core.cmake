# SPDX-License-Identifier: GPL-3.0-or-later
# The board's Qt-free core: geometry, axes, analysis, the scene and plotting. Built in every configuration.
add_library(calquor_board_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/geometry.cpp ${CMAKE_CURRENT_LIST_DIR}/geometry.h
  ${CMAKE_CURRENT_LIST_DIR}/formula.cpp ${CMAKE_CURRENT_LIST_DIR}/formula.h
  ${CMAKE_CURRENT_LIST_DIR}/analysis.cpp ${CMAKE_CURRENT_LIST_DIR}/analysis.h
  ${CMAKE_CURRENT_LIST_DIR}/regionatx.cpp ${CMAKE_CURRENT_LIST_DIR}/regionatx.h
  ${CMAKE_CURRENT_LIST_DIR}/describe.cpp ${CMAKE_CURRENT_LIST_DIR}/describe.h
  ${CMAKE_CURRENT_LIST_DIR}/appearance.cpp ${CMAKE_CURRENT_LIST_DIR}/appearance.h
  ${CMAKE_CURRENT_LIST_DIR}/scene.cpp ${CMAKE_CURRENT_LIST_DIR}/scene.h
  ${CMAKE_CURRENT_LIST_DIR}/plot.cpp ${CMAKE_CURRENT_LIST_DIR}/plot.h
  ${CMAKE_CURRENT_LIST_DIR}/calculus.cpp ${CMAKE_CURRENT_LIST_DIR}/calculus.h
  ${CMAKE_CURRENT_LIST_DIR}/curves.cpp ${CMAKE_CURRENT_LIST_DIR}/curves.h
  ${CMAKE_CURRENT_LIST_DIR}/region.cpp ${CMAKE_CURRENT_LIST_DIR}/region.h
  ${CMAKE_CURRENT_LIST_DIR}/SceneJson.cpp ${CMAKE_CURRENT_LIST_DIR}/SceneJson.h
  ${CMAKE_CURRENT_LIST_DIR}/BoardState.h
  ${CMAKE_CURRENT_LIST_DIR}/parameters.cpp ${CMAKE_CURRENT_LIST_DIR}/parameters.h
  ${CMAKE_CURRENT_LIST_DIR}/pieces.cpp ${CMAKE_CURRENT_LIST_DIR}/pieces.h
  ${CMAKE_CURRENT_LIST_DIR}/valuetable.cpp ${CMAKE_CURRENT_LIST_DIR}/valuetable.h
  ${CMAKE_CURRENT_LIST_DIR}/functionlist.cpp ${CMAKE_CURRENT_LIST_DIR}/functionlist.h
  ${CMAKE_CURRENT_LIST_DIR}/sliders.cpp ${CMAKE_CURRENT_LIST_DIR}/sliders.h
  ${CMAKE_CURRENT_LIST_DIR}/newcurve.cpp ${CMAKE_CURRENT_LIST_DIR}/newcurve.h
)
target_include_directories(calquor_board_core PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(calquor_board_core PUBLIC calquor_evaluator)
set_target_properties(calquor_board_core PROPERTIES AUTOMOC OFF)
