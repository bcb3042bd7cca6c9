# SPDX-License-Identifier: GPL-3.0-or-later
# The board's renderer: a board state painted with QPainter for any view (screen, PNG, SVG, PDF).
add_library(calquor_board_render STATIC
  ${CMAKE_CURRENT_LIST_DIR}/SceneRenderer.cpp ${CMAKE_CURRENT_LIST_DIR}/SceneRenderer.h
)
set_target_properties(calquor_board_render PROPERTIES AUTOMOC OFF)
target_include_directories(calquor_board_render PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(calquor_board_render PUBLIC
  calquor_board_core calquor_tools_core calquor_platform Qt6::Gui)
# The view paints the board with it.
if(TARGET calquor_board)
  target_link_libraries(calquor_board PUBLIC calquor_board_render)
endif()
# Curves are sampled on several threads.
find_package(Threads REQUIRED)
target_link_libraries(calquor_board_render PRIVATE Threads::Threads)
