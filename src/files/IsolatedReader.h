#pragma once
// Runs a reader of an outside file in a short-lived child process (a copy of this one) and hands back its reply,
// so a file that corrupts memory inside the archive library, exhausts memory or never ends harms only the child.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace crv {

class IsolatedReaderStream;

class IsolatedReader {
public:
    // The work runs in the child with every port slot on its default (the timeline's record slots
    // excepted), logging off, memory and time limited; what it returns comes back. Nothing when the child died,
    // ran out of time or could not be started (started tells which).
    static std::optional<std::string> Run(
        const std::function<std::string()>& work, size_t inputBytes, bool* started = nullptr);
    // As Run, for a reply too large to hold twice: the work writes its reply into the stream it is given (the pipe
    // to this process), and this process reads it from the returned stream while the child still writes. The time
    // limit covers the child's whole life, the writing of its reply included. Nothing when no child could be
    // started.
    // The reply stays where it was read while the stream lives, so its texts are read in place, unless
    // keepReply is false (a reader that copies what it takes).
    static std::unique_ptr<IsolatedReaderStream> Start(
        const std::function<void(std::ostream&)>& work, size_t inputBytes, bool keepReply = true);

    // Thrown by a work of Start that fails once part of its reply went out: the child exits with failure, and
    // the text reaches this process apart from the cut reply (IsolatedReaderStream::GetRefusal), at most
    // kMaxRefusal bytes of it.
    struct Refusal : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    static constexpr size_t kMaxRefusal = 4096;
    // What a child whose work ended well tells on the refusal's pipe instead of a refusal, before it ends: the
    // program then need not wait for its end (it takes down a copy of the program's memory). A refusal's text
    // holds no NUL.
    static constexpr char kWhole[] = "\0whole\0";

    // Called in every child, first and once the work returned (also with a Refusal): a harness whose own signal and
    // crash handlers would take the child's crash or time limit for its own (a fuzzer) puts the defaults back there,
    // and may hand back what it measured of the work. Nothing by default.
    static void SetChildHooks(void (*prepare)(), void (*finished)());

    // True inside the child.
    static bool InChild();
    // What a reader tells when no child could be started (process limits, memory): it refuses the file rather
    // than read outside bytes in the program.
    static const char* CannotStartText();
    // Stands in for fork (a test makes starting a child fail); nullptr puts fork back.
    static void SetForkForTesting(int (*forkChild)());
    // Whether readers isolate themselves (on by default; a benchmark may compare).
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // Seconds the child may take (20 by default, far above what a real drill needs).
    static int GetTimeLimit();
    static void SetTimeLimit(int seconds);

    // As Run, with a time limit that grows with the input: a small file (a show file, a canvas) that keeps the
    // child busy is given up after a few seconds, not the whole limit.
    static std::optional<std::string> RunScaled(
        const std::function<std::string()>& work, size_t inputBytes, bool* started = nullptr);
    // The seconds RunScaled gives inputBytes: 2 and one more for every 256 KiB, at most GetTimeLimit.
    static int TimeLimitFor(size_t inputBytes);
};

} // namespace crv
