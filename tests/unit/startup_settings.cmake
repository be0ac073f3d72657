melvora_add_test(tst_conecta_banco SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_conecta_banco.cpp)
