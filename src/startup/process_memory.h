#pragma once
// How the process's allocator gives memory back to the system.

namespace Funcoes {

// Large blocks freed go back to the system at once. A broad search holds a few large buffers
// for a moment (the engine's sorter, the result's rows); without this, glibc's allocator raises
// its threshold for separate blocks to the size of each one freed, so that the next search's
// buffers come from the heap and stay there, adding to the program's memory after each search.
void returnLargeBlocksToSystem();

} // namespace Funcoes
