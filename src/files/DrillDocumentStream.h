#pragma once
// The reading child's work for an outside drill: it reads the file's bytes and writes the drill back with this
// program's writer while it still reads, so its read, its write and the program's read of the reply overlap. The
// performers' set data blocks it hands on unread, as where they lie in the bytes (PerformerBlocks::Referring).

#include "model/PerformerBlocks.h"
#include "model/PerformerListSingleton.h"

#include <condition_variable>
#include <deque>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

class DrillDocument;
class ProductionInfo;

class DrillDocumentStream final : public PerformerListSingleton::Stream {
public:
    // Reads the bytes into the model and show and writes the reply to out: a refusal ("ARCHIVE code\ntext",
    // "MEMORY 0\n" or "OTHER 0\ntext"), or "OK version segment\n" and, unless the drill is from a newer
    // program, the drill as DrillDocument writes it. A read that fails once the reply began throws
    // IsolatedReader::Refusal with the refusal's text (the child's reply is then cut and worthless).
    static void Reply(std::string_view bytes, ProductionInfo& show, std::ostream& out);
    // The work of a second reading child, for the blocks the program found not all plain records: each block
    // read and written again by this program, "OK count\n" and then each as its length, a line end and its
    // text, as soon as it is written. A failure throws IsolatedReader::Refusal with the refusal Reply would give.
    static void ReplyBlocks(const std::vector<crv::PerformerBlocks::Referring::Block>& blocks, std::ostream& out);

    ~DrillDocumentStream() override;
    DrillDocumentStream(const DrillDocumentStream&) = delete;
    DrillDocumentStream& operator=(const DrillDocumentStream&) = delete;

private:
    DrillDocumentStream(const DrillDocument& document, const ProductionInfo& show, std::ostream& out);

    void HeadRead(int last, int count) override;
    void PerformerRead(const std::shared_ptr<const Performer>& performer, std::string block) override;
    void PerformersRead() override;
    void WrittenHead(int& last, int& count) override;
    std::shared_ptr<const Performer> NextPerformer(std::string& block) override;
    void BeforeTail() override;

    // The writing thread: the reply's first line, then the drill.
    void prv_Write();
    // Ends the writing once the read ended (whole or not), and the stream's setting, and tells whether all of
    // the reply was written.
    bool prv_Finish(bool readWhole);
    bool prv_Started() const { return m_writer.joinable(); }

    const DrillDocument& m_document;
    const ProductionInfo& m_show;
    std::ostream& m_out;
    int m_last = 0;
    int m_count = 0;
    int m_version = 0;
    bool m_hasSegment = false;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Performers read whole and not yet taken by the writer, with the set data blocks made for them.
    std::deque<std::pair<std::shared_ptr<const Performer>, std::string>> m_handed;
    // The writer wrote every performer and waits for the read's end.
    bool m_atTail = false;
    enum class Read { Performers, Whole, Failed };
    Read m_read = Read::Performers;
    // Performers written since the reply was last flushed (by the writer only).
    static constexpr int kFlushEvery = 32;
    int m_unflushed = 0;
    bool m_writerDone = false;
    bool m_writerOk = false;
    std::thread m_writer;
};
