melvora_add_test(tst_importar WIDGETS SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_importar.cpp)
melvora_add_test(tst_exportar WIDGETS SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_exportar.cpp)
