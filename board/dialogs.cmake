# SPDX-License-Identifier: GPL-3.0-or-later
# The board's settings dialogs: tangent/secant, morph speed, line style, coordinate system.
# Qt widgets: not part of a core-only build.
if(CALQUOR_CORE_ONLY)
  return()
endif()
add_library(calquor_board_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CTangentDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CTangentDlg.h
  ${CMAKE_CURRENT_LIST_DIR}/CSpeedDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CSpeedDlg.h
  ${CMAKE_CURRENT_LIST_DIR}/CLineStyleDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CLineStyleDlg.h
  ${CMAKE_CURRENT_LIST_DIR}/CAxesDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CAxesDlg.h
  ${CMAKE_CURRENT_LIST_DIR}/CValueTableDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CValueTableDlg.h
  ${CMAKE_CURRENT_LIST_DIR}/CCurveDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CCurveDlg.h
)
set_target_properties(calquor_board_dialogs PROPERTIES AUTOMOC ON)
target_include_directories(calquor_board_dialogs PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(calquor_board_dialogs PUBLIC calquor_platform calquor_board_core
  PRIVATE calquor_resources)
