melvora_add_e2e_test(e2e_on_screen_keyboard ${CMAKE_CURRENT_LIST_DIR}/on_screen_keyboard.sh)
melvora_add_e2e_test(e2e_set_list ${CMAKE_CURRENT_LIST_DIR}/set_list.sh)
