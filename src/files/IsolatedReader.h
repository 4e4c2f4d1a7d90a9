#pragma once
// Runs a reader of an outside file in a short-lived child process (a copy of this one) and hands back its reply,
// so a file that corrupts memory inside the archive library, exhausts memory or never ends harms only the child.

#include <functional>
#include <optional>
#include <string>

namespace crv {

class IsolatedReader {
public:
    // The work runs in the child with every port slot on its default (the timeline's record slots
    // excepted), logging off, memory and time limited; what it returns comes back. Nothing when the child died,
    // ran out of time or could not be started (started tells which).
    static std::optional<std::string> Run(
        const std::function<std::string()>& work, size_t inputBytes, bool* started = nullptr);

    // True inside the child.
    static bool InChild();
    // Whether readers isolate themselves (on by default; a benchmark may compare).
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // Seconds the child may take (20 by default, far above what a real drill needs).
    static int GetTimeLimit();
    static void SetTimeLimit(int seconds);
};

} // namespace crv
