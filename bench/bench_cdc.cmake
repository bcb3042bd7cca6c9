# SPDX-License-Identifier: GPL-3.0-or-later
# Included by bench/CMakeLists.txt for bench_cdc: the drawing surface with the board's core.
target_link_libraries(bench_cdc PRIVATE calquor_platform calquor_board_core)
