# SPDX-License-Identifier: GPL-3.0-or-later
# Included by bench/CMakeLists.txt for bench_document: saving, opening and exporting lessons.
target_link_libraries(bench_document PRIVATE calquor_document)
target_compile_definitions(bench_document PRIVATE CALQUOR_BINARY="$<TARGET_FILE:calquor>")
add_dependencies(bench_document calquor)
