# The viewer on a real desktop: its screen, its save dialog under the window manager, and a
# saved song surviving a killed process.
foreach(test primary_screen save_dialog_minimised killed_after_save)
  melvora_add_e2e_test(e2e_viewer_${test} ${CMAKE_CURRENT_LIST_DIR}/viewer_${test}.sh)
endforeach()
