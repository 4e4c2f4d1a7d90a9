#pragma once
// Lets readers below the files layer (the canvas) run a parse of an outside file in the isolated child process
// that the files layer provides, so memory-unsafe archive code never runs on hostile bytes in the program.

#include <cstddef>
#include <exception>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace crv::misc {

// How a work given to RunIsolated ran: not isolated (isolation is off, or this is the child already: the caller
// reads in this process), in a child, or not at all because no child could be started (the caller refuses).
enum class Isolation { Off, Ran, CouldNotStart };

// What a reader tells when it refuses a file because no reading child could be started.
inline constexpr char kCannotIsolateText[]
    = "the file cannot be read safely now: the program could not start its reading process (too many processes "
      "or too little memory); close other programs and try again";

// What the reading process runs on an input: a pure function of the input's bytes, which writes its reply.
// The reading process is a program of its own, so a job reaches it by name, never as code.
using ReadingJob = void (*)(std::string_view input, std::ostream& reply);

// Names a job for the reading process (the reader program registers every reader's job before it reads).
void RegisterReadingJob(std::string_view name, ReadingJob job);
// Nothing for a name no job was registered under.
ReadingJob FindReadingJob(std::string_view name);

// What the reading process starts from, besides the input: the program's state a reader reads the input over
// (the canvas, for a file of an older version that lacks it), as the program's own writer wrote it. At most
// kMaxReadingContext bytes; empty for none.
inline constexpr size_t kMaxReadingContext = 128 * 1024;
// In the reading process: the context its job was given.
const std::string& ReadingContext();
void SetReadingContext(std::string context);

// Runs the job named on input in the reading process and hands back its reply; nothing when the process died or
// ran out of time. how tells whether a process ran at all.
using IsolatedRunner = std::function<std::optional<std::string>(
    const char* job, std::string_view input, std::string_view context, Isolation* how)>;

// The files layer registers its child-process reader when it is linked in.
void SetIsolatedRunner(IsolatedRunner runner);

// Runs the job through the registered runner. Without one, or when isolation is off, how is Off and nothing
// runs: the caller reads in this process.
std::optional<std::string> RunIsolated(
    const char* job, std::string_view input, Isolation* how, std::string_view context = {});

// What a reading child tells of a read that failed with error: "ARCHIVE code\n" and the archive library's text,
// "MEMORY 0\n" for memory the input asked for, or "OTHER 0\n" and the reader's text.
std::string RefusalOf(const std::exception_ptr& error);

// True while a reading job runs (in the reading process): readers then skip what reaches the display or
// other files (textures, pictures), since only the parsed values go back.
bool InIsolatedWork();
void MarkIsolatedWork();

// True in the reading process, which ends once it read one file: what it holds of the drill it read it need not
// destroy (its end frees all of it at once). Set by the files layer.
bool InReadingChild();
void MarkReadingChild();

} // namespace crv::misc
