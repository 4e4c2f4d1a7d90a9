#include "foundation/IsolatedWork.h"

namespace crv::misc {

namespace {

IsolatedRunner& prv_Runner()
{
    static IsolatedRunner runner;
    return runner;
}

bool g_inWork = false;
bool g_readingChild = false;

} // namespace

void SetIsolatedRunner(IsolatedRunner runner)
{
    prv_Runner() = std::move(runner);
}

std::optional<std::string> RunIsolated(const std::function<std::string()>& work, size_t inputBytes, bool* started)
{
    if (started)
        *started = false;
    if (!prv_Runner() || g_inWork)
        return std::nullopt;
    return prv_Runner()(
        [&work] {
            g_inWork = true;
            return work();
        },
        inputBytes, started);
}

bool InIsolatedWork()
{
    return g_inWork;
}

bool InReadingChild()
{
    return g_readingChild;
}

void MarkReadingChild()
{
    g_readingChild = true;
}

} // namespace crv::misc
