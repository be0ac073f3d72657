melvora_add_test(tst_set_list_dates SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_set_list_dates.cpp)
