foreach(test fresh no_database wrong_path answered_path)
  melvora_add_e2e_test(e2e_startup_${test} ${CMAKE_CURRENT_LIST_DIR}/startup_${test}.sh)
endforeach()
melvora_add_e2e_test(e2e_main_road ${CMAKE_CURRENT_LIST_DIR}/main_road.sh)
