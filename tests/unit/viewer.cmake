melvora_add_test(tst_viewer_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_viewer_layout.cpp)
