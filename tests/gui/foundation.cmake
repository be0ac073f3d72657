melvora_add_test(tst_fill_helpers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fill_helpers.cpp WIDGETS)
melvora_add_test(tst_widget_prompt SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_widget_prompt.cpp WIDGETS)
melvora_add_test(tst_clickable_label SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clickable_label.cpp WIDGETS)
