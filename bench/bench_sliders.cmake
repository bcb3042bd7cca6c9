# SPDX-License-Identifier: GPL-3.0-or-later
# Included by bench/CMakeLists.txt for bench_sliders: the board re-rendered as a parameter moves.
target_link_libraries(bench_sliders PRIVATE calquor_board_render Qt6::Gui)
