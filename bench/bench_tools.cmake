# SPDX-License-Identifier: GPL-3.0-or-later
# Included by bench/CMakeLists.txt for bench_tools: the board view with its tools, offscreen.
target_link_libraries(bench_tools PRIVATE calquor_board)
set_target_properties(bench_tools PROPERTIES AUTOMOC ON)
