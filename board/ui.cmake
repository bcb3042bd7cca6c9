# SPDX-License-Identifier: GPL-3.0-or-later
# The board view and its controls (Qt widgets).
add_library(calquor_board STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CVEKView.cpp ${CMAKE_CURRENT_LIST_DIR}/CVEKView.h
  ${CMAKE_CURRENT_LIST_DIR}/CVEKViewState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CVEKViewDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CBoardCtrl.cpp ${CMAKE_CURRENT_LIST_DIR}/CBoardCtrl.h
  ${CMAKE_CURRENT_LIST_DIR}/CVEKViewTools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CVEKViewShell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CVEKViewKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CVEKViewList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFunctionList.cpp ${CMAKE_CURRENT_LIST_DIR}/CFunctionList.h
  ${CMAKE_CURRENT_LIST_DIR}/CVEKViewCurves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CParameterPanel.cpp ${CMAKE_CURRENT_LIST_DIR}/CParameterPanel.h
)
set_target_properties(calquor_board PROPERTIES AUTOMOC ON)
target_include_directories(calquor_board PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(calquor_board PUBLIC
  calquor_board_core calquor_board_dialogs calquor_tools calquor_document_core calquor_platform
  calquor_resources calquor_evaluator)
