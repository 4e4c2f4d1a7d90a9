#pragma once
// Lets readers below the files layer (the canvas) run a parse of an outside file in the isolated child process
// that the files layer provides, so memory-unsafe archive code never runs on hostile bytes in the program.

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace crv::misc {

// How a work given to RunIsolated ran: not isolated (isolation is off, or this is the child already: the caller
// reads in this process), in a child, or not at all because no child could be started (the caller refuses).
enum class Isolation { Off, Ran, CouldNotStart };

// What a reader tells when it refuses a file because no reading child could be started.
inline constexpr char kCannotIsolateText[]
    = "the file cannot be read safely now: the program could not start its reading process (too many processes "
      "or too little memory); close other programs and try again";

// Runs work in a child process and hands back its reply; nothing when the child died or ran out of time.
// how tells whether a child ran at all.
using IsolatedRunner = std::function<std::optional<std::string>(
    const std::function<std::string()>& work, size_t inputBytes, Isolation* how)>;

// The files layer registers its child-process reader when it is linked in.
void SetIsolatedRunner(IsolatedRunner runner);

// Runs work through the registered runner. Without one, or when isolation is off, how is Off and nothing
// runs: the caller reads in this process.
std::optional<std::string> RunIsolated(const std::function<std::string()>& work, size_t inputBytes, Isolation* how);

// What a reading child tells of a read that failed with error: "ARCHIVE code\n" and the archive library's text,
// "MEMORY 0\n" for memory the input asked for, or "OTHER 0\n" and the reader's text.
std::string RefusalOf(const std::exception_ptr& error);

// True while work given to RunIsolated runs (in the child): readers then skip what reaches the display or
// other files (textures, pictures), since only the parsed values go back.
bool InIsolatedWork();

// True in a reading child process: a copy of the program that ends once it read one file. What it holds of the
// program's drill it need not destroy (its end frees all of it at once), and destroying it would only write to
// pages the copy still shares with the program, each of which the write copies. Set by the files layer.
bool InReadingChild();
void MarkReadingChild();

} // namespace crv::misc
