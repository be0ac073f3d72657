melvora_add_e2e_test(e2e_registration ${CMAKE_CURRENT_LIST_DIR}/registration.sh)
