# SPDX-License-Identifier: GPL-3.0-or-later
# Included by bench/CMakeLists.txt for bench_toolkit: the graphing toolkit's core on the real evaluator.
target_link_libraries(bench_toolkit PRIVATE calquor_board_core)
