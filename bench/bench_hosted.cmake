# SPDX-License-Identifier: GPL-3.0-or-later
# Included by bench/CMakeLists.txt for bench_hosted: the hosted browser with its real renderers.
target_link_libraries(bench_hosted PRIVATE calquor_platform)
