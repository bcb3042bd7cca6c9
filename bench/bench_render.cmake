# SPDX-License-Identifier: GPL-3.0-or-later
# Included by bench/CMakeLists.txt for bench_render: the board painted from its objects.
target_link_libraries(bench_render PRIVATE calquor_board_render Qt6::Gui)
