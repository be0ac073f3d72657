# The engine layer's LIKE and its reading of stored texts.
melvora_add_test(tst_like_pattern SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_like_pattern.cpp)
melvora_add_test(tst_stored_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_stored_text.cpp)
melvora_add_test(tst_collation_order SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_collation_order.cpp)
melvora_add_test(tst_temp_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_temp_files.cpp)
