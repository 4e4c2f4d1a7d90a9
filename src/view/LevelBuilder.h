#pragma once
// Makes the coarser triangle lists of submeshes on a thread of its own, so that a frame never waits for them: the
// drawing posts a submesh when it first sees it, draws it in full meanwhile, and takes the finished lists back on
// its own thread (where their buffer objects are made). Only the drawing thread touches a job before it is posted
// and after it is taken back; the builder's thread only reads the core submesh and fills the job's results.

#include "view/SubmeshDecimation.h"

#include <cal3d/coremesh.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace crv::shape {

// A coarser list as the drawing keeps it: the level, whether it still closes its surface outward, its triangles over
// the submesh's vertices, and the same renumbered over only the vertices they use (used lists those of the submesh
// in order; empty: every vertex, packed as faces).
struct BuiltLevel {
    float maxError = 0.0f;
    bool closed = false;
    // When not closed as a whole: for each triangle, whether its part is (empty: none is).
    std::vector<unsigned char> closedParts;
    std::vector<CalIndex> faces;
    std::vector<CalIndex> packed;
    std::vector<CalIndex> used;
};

struct LevelJob {
    // Posted: the core submesh (kept alive by owner, whose count only the posting thread touches), its full
    // triangles, their welding, whether the full surface closes outward, and the shares the levels are cut at.
    CalCoreMeshPtr owner;
    CalCoreSubmesh* core = nullptr;
    std::vector<CalIndex> faces;
    std::vector<int> weld;
    bool closed = false;
    int vertexCount = 0;
    std::vector<float> shares;
    std::uint64_t tag = 0; // the poster's, to tell a job of what it has since made again
    // Made: the levels, coarsest last, and the builder's time on them.
    std::vector<BuiltLevel> levels;
    double milliseconds = 0.0;
};

// Fills the job's levels, on whichever thread calls it.
void BuildLevels(LevelJob& job);

// Renumbers faces over the vertices they use, listed in used in the order of the submesh's; used stays empty when
// they use every vertex (or name one the submesh has not).
void KeepUsedVertices(std::vector<CalIndex>& faces, int vertexCount, std::vector<CalIndex>& used);

class LevelBuilder {
public:
    LevelBuilder() = default;
    // Finishes the job under way; the rest are dropped.
    ~LevelBuilder();
    LevelBuilder(const LevelBuilder&) = delete;
    LevelBuilder& operator=(const LevelBuilder&) = delete;

    // Queues the job (jobs are built one at a time, in the order posted); starts the thread on first use.
    void Post(std::unique_ptr<LevelJob> job);
    // Whether a finished job waits to be taken: one atomic load, for the drawing to ask every model.
    bool HasFinished() const { return m_finishedCount.load(std::memory_order_acquire) > 0; }
    // The jobs finished since the last call, in the order posted.
    std::vector<std::unique_ptr<LevelJob>> TakeFinished();
    // Blocks until every job posted is finished; false at once while held (nothing would finish).
    bool WaitUntilIdle();
    // While held, the builder starts no job (for tests of the drawing before its levels are ready).
    void SetHeld(bool held);

private:
    void prv_Run();

    std::mutex m_mutex;
    std::condition_variable m_wake; // a job posted, the hold lifted, or stopping
    std::condition_variable m_idle; // a job finished
    std::deque<std::unique_ptr<LevelJob>> m_queue;
    std::vector<std::unique_ptr<LevelJob>> m_finished;
    std::atomic<std::size_t> m_finishedCount { 0 };
    bool m_busy = false;
    bool m_held = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace crv::shape
