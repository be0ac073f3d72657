melvora_add_test(tst_pesquisa_concurrency WIDGETS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pesquisa_concurrency.cpp)
melvora_add_test(tst_pesquisa_panel WIDGETS SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pesquisa_panel.cpp)
melvora_add_test(tst_principal_shell WIDGETS SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_principal_shell.cpp)
melvora_add_test(tst_pesquisa_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pesquisa_model.cpp)
melvora_add_test(tst_pesquisa_temas SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pesquisa_temas.cpp)
melvora_add_test(tst_pesquisa_teclado WIDGETS SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pesquisa_teclado.cpp)
melvora_add_test(tst_hint_lists WIDGETS TIMEOUT 240
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_hint_lists.cpp)
melvora_add_test(tst_lista_editor WIDGETS SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lista_editor.cpp)
melvora_add_test(tst_lista_salvas WIDGETS SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lista_salvas.cpp)
melvora_add_test(tst_mensagem2 WIDGETS SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mensagem2.cpp)
melvora_add_test(tst_principal_textos WIDGETS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_principal_textos.cpp ${CMAKE_CURRENT_LIST_DIR}/tst_ink_support.h)
