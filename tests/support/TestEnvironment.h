#pragma once
// Puts every test process in a private home folder and a UTF-8 locale, so tests never touch the user's files.

#include <string>

namespace crvtest {

// Creates the temporary home once, points HOME and the XDG folders at it and sets the locale.
void PrepareProcessEnvironment();

// Wires the ports and registers the factories that higher subsystems give lower ones, as the program does at
// start-up. Wired slots answer as their defaults where their provider does not exist (no frame, no field view).
void RegisterProgramHooks();

// A toolkit assertion fails the running test (with its place) instead of opening the toolkit's dialog, which
// would wait for a click that never comes.
void FailTestsOnAssertions();

// The temporary home folder of this test process.
const std::string& TempHome();

// Folder of the source tree (for fixtures) and of the build tree (for generated assets).
std::string SourceDir();
std::string BinaryDir();

} // namespace crvtest
