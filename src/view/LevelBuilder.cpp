#include "view/LevelBuilder.h"

#include "view/SubmeshShape.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace crv::shape {

void KeepUsedVertices(std::vector<CalIndex>& faces, int vertexCount, std::vector<CalIndex>& used)
{
    used.clear();
    std::vector<int> renumbered(static_cast<std::size_t>(std::max(vertexCount, 0)), -1);
    for (CalIndex v : faces) {
        if (static_cast<long>(v) < 0 || static_cast<long>(v) >= vertexCount)
            return; // a vertex the submesh has not: left to the driver, as it was
        renumbered[static_cast<std::size_t>(v)] = 0;
    }
    int next = 0;
    for (int v = 0; v < vertexCount; ++v)
        if (renumbered[static_cast<std::size_t>(v)] == 0) {
            renumbered[static_cast<std::size_t>(v)] = next++;
            used.push_back(static_cast<CalIndex>(v));
        }
    if (next == vertexCount) {
        used.clear();
        return;
    }
    for (CalIndex& v : faces)
        v = static_cast<CalIndex>(renumbered[static_cast<std::size_t>(v)]);
}

void BuildLevels(LevelJob& job)
{
    job.levels.clear();
    if (!job.core)
        return;
    for (DetailLevel& made : CoarserLevels(*job.core, job.faces, job.weld, job.shares)) {
        BuiltLevel level;
        level.maxError = made.maxError;
        // A closed surface stays closed when its edges collapse, but the test is cheap and says so for certain.
        level.closed = job.closed && IsClosedOutward(*job.core, made.faces, job.weld);
        if (!level.closed)
            level.closedParts = ClosedOutwardParts(*job.core, made.faces, job.weld);
        level.faces = std::move(made.faces);
        level.packed = level.faces;
        KeepUsedVertices(level.packed, job.vertexCount, level.used);
        job.levels.push_back(std::move(level));
    }
}

LevelBuilder::~LevelBuilder()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void LevelBuilder::Post(std::unique_ptr<LevelJob> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(job));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { prv_Run(); });
    }
    m_wake.notify_one();
}

std::vector<std::unique_ptr<LevelJob>> LevelBuilder::TakeFinished()
{
    std::vector<std::unique_ptr<LevelJob>> taken;
    if (!HasFinished())
        return taken;
    std::lock_guard<std::mutex> lock(m_mutex);
    taken.swap(m_finished);
    m_finishedCount.store(0, std::memory_order_release);
    return taken;
}

bool LevelBuilder::WaitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_held && (!m_queue.empty() || m_busy))
        return false;
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    return true;
}

void LevelBuilder::SetHeld(bool held)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = held;
    }
    m_wake.notify_all();
}

void LevelBuilder::prv_Run()
{
    // Below the drawing thread and the rasteriser's: the levels only save work later, a frame must not wait.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || (!m_held && !m_queue.empty()); });
        if (m_stop)
            return;
        std::unique_ptr<LevelJob> job = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        BuildLevels(*job);
        job->milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        lock.lock();
        m_finished.push_back(std::move(job));
        m_finishedCount.store(m_finished.size(), std::memory_order_release);
        m_busy = false;
        m_idle.notify_all();
    }
}

} // namespace crv::shape
