# SPDX-License-Identifier: GPL-3.0-or-later
target_link_libraries(bench_calculator PRIVATE calquor_calc_core)
# The root set is shared with the tests.
target_include_directories(bench_calculator PRIVATE ${CMAKE_SOURCE_DIR})
