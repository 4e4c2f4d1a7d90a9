#pragma once
// This process's end of a reading process started by IsolatedReader::Start (the "child"): its reply is read from
// In() while the child still writes it, so a reply as large as a drill is held by neither side.

#include "foundation/FdReadBuffer.h"

#include <istream>
#include <string>

namespace crv {

class IsolatedReaderStream {
public:
    // Takes the read ends of the pipes of the child's end (its wait status, told by the reading service), of its
    // reply and of its refusal. The first keepBytes bytes of the reply stay in place while the stream lives
    // (FdReadBuffer).
    IsolatedReaderStream(int statusFd, int fd, int refusalFd, size_t keepBytes = 0);
    // Closes the pipe (a child still writing then fails at once) and waits for the child, unless Finish did.
    ~IsolatedReaderStream();
    IsolatedReaderStream(const IsolatedReaderStream&) = delete;
    IsolatedReaderStream& operator=(const IsolatedReaderStream&) = delete;

    // The reply as it arrives. It ends when the child's writing ended, completely or not: only Finish tells.
    std::istream& In() { return m_in; }
    // Reads and drops what the reader left of the reply (the child's time limit bounds that), waits for the child
    // and tells whether it wrote all of its reply and exited normally. Once only. A child that told it ended well
    // (IsolatedReader::kWhole) is not waited for: the service takes its end.
    bool Finish();
    // After Finish: the text of the IsolatedReader::Refusal the child failed with, empty for none.
    const std::string& GetRefusal() const { return m_refusal; }

    // The largest peak resident size, in KiB, that a reading process which ended well told since the last call
    // (0 when none did): what reading outside files costs, apart from this process.
    static long long TakeChildPeakKiB();

private:
    int m_statusFd;
    int m_fd;
    int m_refusalFd;
    std::string m_refusal;
    misc::FdReadBuffer m_buffer;
    std::istream m_in;
    bool m_finished = false;
};

} // namespace crv
