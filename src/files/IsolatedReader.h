#pragma once
// Runs a reader of an outside file in a short-lived process of its own (the reader program, started afresh,
// never a copy of this one) and hands back its reply, so a file that corrupts memory inside the archive library,
// exhausts memory or never ends harms only that process.

#include "foundation/IsolatedWork.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace crv {

class IsolatedReaderStream;

class IsolatedReader {
public:
    // What the reading process runs: a reading job (misc::ReadingJob), found by its name there.
    using Job = misc::ReadingJob;

    // The job named runs on input in the reading process, a short-lived program of its own (the reader
    // program), with every port slot on its default (the timeline's record slots excepted), logging off,
    // memory and time limited; what it writes comes back. Nothing when the process died, ran out of time or
    // could not be started (started tells which).
    // context, if any, is what the job starts from besides the input (misc::ReadingContext).
    static std::optional<std::string> Run(
        const char* job, std::string_view input, bool* started = nullptr, std::string_view context = {});
    // As Run, for a reply too large to hold twice: this process reads the reply from the returned stream while
    // the reading process still writes it. The time limit covers the process's whole life, the writing of its
    // reply included. Nothing when no process could be started. inputFd, when given, is an open file whose first
    // input.size() bytes are input: the reading process maps it instead of a copy.
    // The reply stays where it was read while the stream lives, so its texts are read in place, unless
    // keepReply is false (a reader that copies what it takes).
    static std::unique_ptr<IsolatedReaderStream> Start(const char* job, std::string_view input, bool keepReply = true,
        int inputFd = -1, std::string_view context = {});

    // Thrown by a job that fails once part of its reply went out: the reading process exits with failure, and
    // the text reaches this process apart from the cut reply (IsolatedReaderStream::GetRefusal), at most
    // kMaxRefusal bytes of it.
    struct Refusal : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    static constexpr size_t kMaxRefusal = 4096;
    // What a reading process whose job ended well tells on the refusal's pipe instead of a refusal, before it
    // ends: the program then need not wait for its end. A refusal's text holds no NUL.
    static constexpr char kWhole[] = "\0whole\0";

    // The reading process's side: true when the arguments ask this program to run a reading job, which
    // RunChild then does (and never returns). Any program that registered the jobs may serve: the reader
    // program, and a test or fuzz program that reads through itself.
    static bool IsChildInvocation(int argc, char** argv);
    [[noreturn]] static void RunChild(int argc, char** argv);

    // Called in the reading process, first and once the job returned (also with a Refusal): a harness whose own
    // signal and crash handlers would take the process's crash or time limit for its own (a fuzzer) puts the
    // defaults back there, and may hand back what it measured of the job. Nothing by default.
    static void SetChildHooks(void (*prepare)(), void (*finished)());

    // The reader program: "corvanta-reader" beside the running program unless set (a test runs the one of its
    // build, or itself). Empty puts the default back.
    static void SetReaderProgram(const std::string& path);
    static std::string GetReaderProgram();
    // Starts the reading service ahead of the first read, which then waits only for what is left of its start
    // (the program does so first thing, before it reads its settings).
    static void StartServiceEarly();

    // True inside the reading process.
    static bool InChild();
    // What a reader tells when no reading process could be started (process limits, memory, no reader program):
    // it refuses the file rather than read outside bytes in the program.
    static const char* CannotStartText();
    // Called instead of starting the reading process; a negative answer makes starting fail (a test), nullptr
    // puts the plain start back.
    static void SetForkForTesting(int (*forkChild)());
    // Whether readers isolate themselves (on by default; a benchmark may compare).
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // Seconds the reading process may take (20 by default, far above what a real drill needs).
    static int GetTimeLimit();
    static void SetTimeLimit(int seconds);

    // As Run, with a time limit that grows with the input: a small file (a show file, a canvas) that keeps the
    // reading process busy is given up after a few seconds, not the whole limit.
    static std::optional<std::string> RunScaled(
        const char* job, std::string_view input, bool* started = nullptr, std::string_view context = {});
    // The seconds RunScaled gives inputBytes: 2 and one more for every 256 KiB, at most GetTimeLimit.
    static int TimeLimitFor(size_t inputBytes);
};

} // namespace crv
