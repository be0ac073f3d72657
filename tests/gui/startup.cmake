melvora_add_test(tst_splash SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_splash.cpp WIDGETS)
