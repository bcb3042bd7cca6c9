# SPDX-License-Identifier: GPL-3.0-or-later
target_link_libraries(bench_calculator PRIVATE calquor_calc_core)
