# The song viewer's widget tests, each on a real frmVisualizar against a test database.
foreach(viewer_test abertura rolagem teclado navegacao edicao encerramento telas)
  melvora_add_test(tst_visualizar_${viewer_test} WIDGETS TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_visualizar_${viewer_test}.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tst_visualizar_support.h)
endforeach()
melvora_add_test(tst_mensagem WIDGETS TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mensagem.cpp ${CMAKE_CURRENT_LIST_DIR}/tst_visualizar_support.h)
