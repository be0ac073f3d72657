melvora_add_test(tst_pesquisa_concurrency WIDGETS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pesquisa_concurrency.cpp)
