# The song registration panel and its theme editing.
foreach(test carga salvar lista descarte)
  melvora_add_test(tst_cadastro_${test} WIDGETS
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cadastro_${test}.cpp ${CMAKE_CURRENT_LIST_DIR}/tst_cadastro_support.h)
endforeach()
melvora_add_test(tst_temas_edicao WIDGETS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_temas_edicao.cpp ${CMAKE_CURRENT_LIST_DIR}/tst_cadastro_support.h)
