melvora_add_test(tst_rich_text_box SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_rich_text_box.cpp WIDGETS)
