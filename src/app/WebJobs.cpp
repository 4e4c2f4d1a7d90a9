#include "app/WebJobs.h"

#include "platform/web/WebsiteMessage.h"

#include <wx/app.h>
#include <wx/log.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace crv {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::thread> threads;
    // Replies carry the generation they were started in; JoinAll moves on, so older replies are dropped.
    std::atomic<unsigned> generation { 0 };
    std::atomic<int> pending { 0 };

    void Join()
    {
        std::vector<std::thread> running;
        {
            std::lock_guard<std::mutex> lock(mutex);
            running.swap(threads);
        }
        for (std::thread& t : running)
            if (t.joinable())
                t.join();
    }
    ~Registry() { Join(); }
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

// The services answer in a few seconds or not at all; the shut-down waits for at most these limits.
misc::WebFetchLimits ServiceLimits()
{
    misc::WebFetchLimits limits;
    limits.connectTimeoutSeconds = 5;
    limits.totalTimeoutSeconds = 15;
    limits.maxReplyBytes = 1024 * 1024;
    return limits;
}

} // namespace

void WebJobs::Fetch(const wxString& address, Done done)
{
    Registry& registry = GetRegistry();
    const unsigned generation = registry.generation.load();
    ++registry.pending;
    // wxString is not safe to share between threads: the worker gets its own copy.
    const std::string url = address.utf8_string();
    std::thread worker([url, generation, done = std::move(done)]() mutable {
        bool ok = false;
        wxString body;
        wxString error;
        try {
            body = misc::GetMessageFromWebsite(wxString::FromUTF8(url), ServiceLimits());
            ok = true;
        } catch (const website_error& e) {
            error = wxString::FromUTF8(e.what());
        } catch (const std::exception& e) {
            error = wxString::FromUTF8(e.what());
        }
        const std::string bodyBytes = body.utf8_string();
        const std::string errorBytes = error.utf8_string();
        Registry& reg = GetRegistry();
        if (reg.generation.load() != generation)
            return;
        if (!wxTheApp) {
            --reg.pending;
            return;
        }
        wxTheApp->CallAfter([ok, bodyBytes, errorBytes, generation, done = std::move(done)]() {
            Registry& r = GetRegistry();
            if (r.generation.load() != generation)
                return;
            --r.pending;
            done(ok, wxString::FromUTF8(bodyBytes), wxString::FromUTF8(errorBytes));
        });
    });
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.threads.push_back(std::move(worker));
}

void WebJobs::JoinAll()
{
    Registry& registry = GetRegistry();
    ++registry.generation;
    registry.Join();
    registry.pending = 0;
}

int WebJobs::GetPendingCount()
{
    return GetRegistry().pending.load();
}

} // namespace crv
