#pragma once
// What every reader's fuzz target shares: a private home, the program's hooks, readers run in this process (so
// the sanitizers see what they do) or, for the readers the program isolates, in the reading child exactly as
// the program runs them, and a scratch file for readers that take a path.

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

namespace crvfuzz {

// Once per process: the test environment's private home and hooks, wx initialised, isolation off.
void Prepare();
// As Prepare, with the isolated reader on: the archive library then reads the input only in the child, and
// a child the input crashes or stalls is a refused file, not a finding. The child drops the fuzzer's handlers
// (its crash report and artifact belong to the parent) and its output.
void PrepareIsolated();
// True when CORVANTA_FUZZ_MODE is "inprocess": PrepareIsolated then leaves isolation off, and the target runs its
// reader in this process as Prepare does.
bool InProcess();
// After an isolated read: what the children of this input covered (of the children that ended normally) counts
// as this process's coverage, so the fuzzer is led by the reader it cannot see.
void TakeChildCoverage();
// When this program was started as the reading service of an isolated target (itself, see PrepareIsolated):
// serves the reads and never returns. Called first in LLVMFuzzerInitialize.
void ServeIfReader(int argc, char** argv);
// Writes the input to the file at path, replacing what it held.
void WriteInputTo(const std::string& path, const uint8_t* data, size_t size);
// Writes the input to a scratch file with the given extension and returns its path.
wxString WriteInput(const uint8_t* data, size_t size, const char* extension);
std::string Bytes(const uint8_t* data, size_t size);

} // namespace crvfuzz
