#pragma once
// SQLite's temporary files (the tables behind DISTINCT, the sorter's runs) kept in memory while
// all of them together stay within a bound; a file that would pass it moves to disk and goes on
// there. So broad searches sort in memory without letting a huge catalogue grow memory unbounded.

namespace db {

// Bytes all temporary files together may hold in memory.
constexpr long long temporaryMemoryBound = 48ll * 1024 * 1024;

// The name of the file layer to open connections with (registered on first use): the platform's
// own for every named file, memory first for temporary ones.
const char* memoryFirstTempFiles();

} // namespace db
