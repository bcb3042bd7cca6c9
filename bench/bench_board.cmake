# SPDX-License-Identifier: GPL-3.0-or-later
# Included by bench/CMakeLists.txt for bench_board: the board's numeric core on the real evaluator.
target_link_libraries(bench_board PRIVATE calquor_board_core)
