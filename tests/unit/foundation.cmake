melvora_add_test(tst_conexao SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_conexao.cpp)
melvora_add_test(tst_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_files.cpp)
melvora_add_test(tst_guard SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_guard.cpp)
