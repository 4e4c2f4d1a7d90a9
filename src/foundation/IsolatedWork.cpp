#include "foundation/IsolatedWork.h"

#include <boost/archive/archive_exception.hpp>

#include <map>
#include <new>
#include <stdexcept>

namespace crv::misc {

namespace {

IsolatedRunner& prv_Runner()
{
    static IsolatedRunner runner;
    return runner;
}

std::map<std::string, ReadingJob, std::less<>>& prv_Jobs()
{
    static std::map<std::string, ReadingJob, std::less<>> jobs;
    return jobs;
}

std::string& prv_Context()
{
    static std::string context;
    return context;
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

void RegisterReadingJob(std::string_view name, ReadingJob job)
{
    prv_Jobs()[std::string(name)] = job;
}

ReadingJob FindReadingJob(std::string_view name)
{
    const auto found = prv_Jobs().find(name);
    return found == prv_Jobs().end() ? nullptr : found->second;
}

std::optional<std::string> RunIsolated(
    const char* job, std::string_view input, Isolation* how, std::string_view context)
{
    if (how)
        *how = Isolation::Off;
    if (!prv_Runner() || g_inWork)
        return std::nullopt;
    return prv_Runner()(job, input, context, how);
}

const std::string& ReadingContext()
{
    return prv_Context();
}

void SetReadingContext(std::string context)
{
    prv_Context() = std::move(context);
}

bool InIsolatedWork()
{
    return g_inWork;
}

void MarkIsolatedWork()
{
    g_inWork = true;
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
