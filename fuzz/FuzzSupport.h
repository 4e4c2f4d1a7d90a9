#pragma once
// What every reader's fuzz target shares: a private home, the program's hooks, readers run in this process (so
// the sanitizers see what they do) and a scratch file for readers that take a path.

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

namespace crvfuzz {

// Once per process: the test environment's private home and hooks, wx initialised, isolation off.
void Prepare();
// Writes the input to a scratch file with the given extension and returns its path.
wxString WriteInput(const uint8_t* data, size_t size, const char* extension);
std::string Bytes(const uint8_t* data, size_t size);

} // namespace crvfuzz
