# SPDX-License-Identifier: GPL-3.0-or-later
# Included by bench/CMakeLists.txt for bench_render: the board painted from its objects, and the
# board control showing it.
target_link_libraries(bench_render PRIVATE calquor_board_render calquor_board Qt6::Widgets)
