melvora_add_test(tst_splash SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_splash.cpp WIDGETS)
melvora_add_test(tst_qt_translations SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qt_translations.cpp WIDGETS)
