#include "foundation/IsolatedWork.h"

#include <boost/archive/archive_exception.hpp>

#include <new>
#include <stdexcept>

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

std::string RefusalOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const boost::archive::archive_exception& e) {
        return "ARCHIVE " + std::to_string(static_cast<int>(e.code)) + "\n" + e.what();
    } catch (const std::bad_alloc&) {
        return "MEMORY 0\n";
    } catch (const std::length_error&) {
        return "MEMORY 0\n";
    } catch (const std::exception& e) {
        return std::string("OTHER 0\n") + e.what();
    }
}

void SetIsolatedRunner(IsolatedRunner runner)
{
    prv_Runner() = std::move(runner);
}

std::optional<std::string> RunIsolated(const std::function<std::string()>& work, size_t inputBytes, Isolation* how)
{
    if (how)
        *how = Isolation::Off;
    if (!prv_Runner() || g_inWork)
        return std::nullopt;
    return prv_Runner()(
        [&work] {
            g_inWork = true;
            return work();
        },
        inputBytes, how);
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
