# The exchange file's writer and reader, the importer and the export run; the fixture files are
# built into the tests as resources.
set(exchange_fixtures ${PROJECT_SOURCE_DIR}/tests/fixtures/exchange)
foreach(test tst_exchange_writer tst_exchange_reader tst_importer)
  melvora_add_test(${test} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${test}.cpp)
  qt_add_resources(${test} "${test}_fixtures" PREFIX "/exchange" BASE ${exchange_fixtures}
    FILES ${exchange_fixtures}/three_songs.mvr ${exchange_fixtures}/other_installation.mvr)
  qt_add_resources(${test} "${test}_examples" PREFIX "/examples" BASE ${PROJECT_SOURCE_DIR}/examples
    FILES ${PROJECT_SOURCE_DIR}/examples/exemplo.mvr)
endforeach()
