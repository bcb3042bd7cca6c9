# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the imported targets of every directory (imported-targets.txt), so a test can check the
# files that the found packages' targets files require against what a fresh machine's packages
# bring.
function(calquor_collect_imported dir out)
  get_property(names DIRECTORY ${dir} PROPERTY IMPORTED_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    calquor_collect_imported(${sub} subnames)
    list(APPEND names ${subnames})
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

calquor_collect_imported(${PROJECT_SOURCE_DIR} calquor_imported_targets)
list(REMOVE_DUPLICATES calquor_imported_targets)
list(JOIN calquor_imported_targets "\n" calquor_imported_lines)
file(WRITE ${PROJECT_BINARY_DIR}/imported-targets.txt "${calquor_imported_lines}\n")
