# SPDX-License-Identifier: GPL-3.0-or-later
# Included by bench/CMakeLists.txt for bench_teach: the teaching window with the bundled content.
target_link_libraries(bench_teach PRIVATE calquor_shell_ui)
target_compile_definitions(bench_teach PRIVATE CALQUOR_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
