melvora_add_test(tst_key_tables SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_key_tables.cpp)
melvora_add_test(tst_formata_cifra SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_formata_cifra.cpp)
