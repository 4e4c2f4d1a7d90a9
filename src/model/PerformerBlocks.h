#pragma once
// Lets a drill's performer list write and read its performers' set data on several threads: each performer's
// set data is one block of records of its own in the archive (see ArchiveBlock). The list's save has the blocks
// made ahead while it writes, and its load reads each block as a job while it reads on. A performer written or
// read outside a list's save or load makes or reads its block itself.
//
// An outside drill is read by the reading child and this process together (Referring): the child hands each
// block on unread, as where it lies in the file's bytes, and this process reads it there itself as plain records
// only, so the child's part is the records around the blocks. This process begins on the blocks it finds itself
// while the child begins, and takes what it read of a block once the child named it there.

#include "foundation/ParallelJobs.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Performer;

namespace crv {

class PerformerBlocks {
public:
    // Save: the block made ahead for the performer this thread writes now; nullptr when none was.
    static const std::string* PreparedFor(const Performer& performer);
    // Save: the number of set data the performer's record gives: those the reading child hands on unread with
    // the block made ahead, else its own.
    static int SetsToWrite(const Performer& performer);

    // For the length of one performer's write on this thread: its block, made ahead.
    class Prepared {
    public:
        Prepared(const Performer& performer, const std::string& block);
        ~Prepared();
        Prepared(const Prepared&) = delete;
        Prepared& operator=(const Prepared&) = delete;

    private:
        const Prepared* m_outer;
        const Performer& m_performer;
        const std::string& m_block;
        friend class PerformerBlocks;
    };

    // Load: hands the performer's block to the reading open on this thread, which reads it into the performer
    // later (taking storage when text lies in it); false when none is open or the drill is still too small to
    // gain by it: the caller reads the block itself.
    static bool ReadLater(Performer& performer, int sets, std::string_view text, std::string& storage);

    // Reads the blocks of one list's performers while the list reads on, on this thread.
    class Reading {
    public:
        // performers: how many the list says it holds. alsoWrite: each job makes the performer's block for
        // writing it again, too (the reading child writes each performer back as soon as it was read; the blocks
        // it hands on unread, see Referring, are not read there at all).
        // onThreadStart runs first on each job thread.
        Reading(long performers, bool alsoWrite, std::function<void()> onThreadStart);
        // Waits for the jobs begun; the rest are dropped.
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

        // The job of the performer's block handed over since the last call; none when the performer read its
        // own.
        std::optional<size_t> TakeJob();
        bool IsDone(size_t job) const;
        // Waits for the job (throws what its read threw) and gives the block it made for writing, if asked to.
        std::string Finish(size_t job);
        // Waits for every job, and has the blocks of the file's bytes that were not plain records read elsewhere
        // (see Referring); throws what the first failed job threw.
        void FinishAll();

    private:
        struct Entry {
            Performer* performer;
            int sets;
            std::string storage;
            std::string_view text;
            std::string written;
            std::optional<size_t> job;
            // The text lies in the file's bytes, read as plain records only.
            bool referred = false;
            // It was not plain records (or not whole): it is read elsewhere.
            bool elsewhere = false;
            // The block read ahead where the child named it (Referring::ReadAhead).
            std::optional<size_t> ahead;
        };
        bool prv_Take(Performer& performer, int sets, std::string_view text, std::string& storage);
        // Reads the entry's block (see prv_Take).
        void prv_Read(Entry& entry) const;

        const long m_performers;
        const bool m_alsoWrite;
        Reading* m_outer;
        // Performers and set data seen so far: the jobs begin once the drill looks large enough (a small drill
        // reads faster than threads start).
        long m_performersSeen = 0;
        long m_setsSeen = 0;
        bool m_jobsBegun = false;
        std::optional<size_t> m_handed;
        // Before the jobs: they refer to the entries, and the jobs end first.
        std::deque<Entry> m_entries;
        crv::misc::ParallelJobs m_jobs;
        friend class PerformerBlocks;
    };

    // While one lives on this thread, the lists read there take part in reading an outside drill in two processes.
    // The reading child (made on the file's bytes it reads) hands each performer's block on unread, as where it
    // lies in the bytes (offset, length and number of set data) instead of the block. This process (made on the
    // same bytes, its own copy, and readElsewhere) reads each block there itself, but as plain records only
    // (crv::misc::PlainRecordsOnly): nothing in it is read through the archive library's records of objects, whose
    // class and object numbers the library takes from the bytes. The blocks that are not plain records only, or
    // not whole, go to readElsewhere together once the list's records were read: it reads them where a crafted
    // block can harm nothing (a reading child again) and hands each back as this program writes it, read here
    // as it comes (a throw fails the read).
    class Referring {
    public:
        struct Block {
            std::string_view text;
            int sets;
        };
        // Hands each block, written again, to take, in order, as soon as it has it.
        using ReadElsewhere = std::function<void(
            const std::vector<Block>& blocks, const std::function<void(std::string written)>& take)>;

        explicit Referring(std::string_view bytes);
        Referring(std::string_view bytes, ReadElsewhere readElsewhere);
        ~Referring();
        Referring(const Referring&) = delete;
        Referring& operator=(const Referring&) = delete;

        // The reading child's reply is written only once its read ended after all: its blocks must be made from
        // what was read, so the child reads them from here on.
        static void ReadInChild();
        // The child's read failed: reads the blocks it handed on, in order, as the list would have read them on
        // the way, and throws what the first that fails throws (the error a direct read of the file gives).
        void ReadHandedOn() const;
        // In this process, before the child names any block: reads what look like the performers' blocks in the
        // bytes now, as plain records on the job threads, while the child reads the records around them. A
        // block the child then names is taken from here if one was found at its place, of its length and number
        // of set data (what was found is only a guess, which the child's reference confirms); any other is read
        // as it is named.
        void ReadAhead();
        // In this process: the bytes are about to be given back, readElsewhere having what it needs of them. A
        // reference read from here on is refused; the reads ahead end first.
        void DropBytes();

    private:
        class Ahead;
        bool prv_Holds(std::string_view text) const;
        std::string prv_Reference(std::string_view text, int sets) const;
        // The bytes a reference names; throws when it names none of the bytes, or another number of set data.
        std::string_view prv_Resolve(std::string_view reference, int sets) const;

        const std::string_view m_bytes;
        const ReadElsewhere m_readElsewhere;
        const bool m_inChild;
        bool m_handsOn;
        bool m_dropped = false;
        std::vector<Block> m_handedOn;
        std::unique_ptr<Ahead> m_ahead;
        Referring* const m_outer;
        friend class PerformerBlocks;
    };

    // Jobs are worth their threads from this many set data on.
    static constexpr long kParallelFrom = 2000;
    // The threads for jobs over the performers' set data: none for a drill too small to gain by them.
    static size_t JobThreadsFor(const std::vector<std::shared_ptr<Performer>>& performers);
    // What a job thread does first. The reading child's threads keep off the toolkit's logging: a thread's first
    // log line makes the toolkit's record of it under a lock a parent thread may have held at the fork (see
    // DrillDocumentStream).
    static std::function<void()> JobThreadStart(bool inReadingChild);
};

} // namespace crv
