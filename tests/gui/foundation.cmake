melvora_add_test(tst_fill_helpers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fill_helpers.cpp WIDGETS)
