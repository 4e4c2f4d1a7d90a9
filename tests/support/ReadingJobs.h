#pragma once
// Reading jobs of a test: a test program serves as its own reader program (its main runs the reading service
// when started as one), so a test can read through jobs of its own and arrange, inside the reading process, what
// the program's reader meets there.

#include "files/IsolatedReader.h"
#include "foundation/IsolatedWork.h"
#include "support/TestEnvironment.h"

#include <unistd.h>

#include <vector>

namespace crvtest {

// Registers a job under name in every process of this test program (the reading processes included).
struct TestReadingJob {
    TestReadingJob(const char* name, crv::misc::ReadingJob job) { crv::misc::RegisterReadingJob(name, job); }
};

// What tests arrange inside the reading process (this test program, started as one), each run before the job.
inline std::vector<void (*)()>& ChildArrangements()
{
    static std::vector<void (*)()> all;
    return all;
}

inline void RunChildArrangements()
{
    for (void (*arrange)() : ChildArrangements())
        arrange();
}

// Adds arrange to what the reading processes of this test program run first (a static of a test file).
struct ArrangeInReadingProcess {
    explicit ArrangeInReadingProcess(void (*arrange)())
    {
        ChildArrangements().push_back(arrange);
        crv::IsolatedReader::SetChildHooks(&RunChildArrangements, nullptr);
    }
};

// While it lives, reads go through this test program, started afresh as the service (so it sees the environment
// as it is now); the build's reader program after.
class ReadThroughThisProgram {
public:
    ReadThroughThisProgram()
    {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        crv::IsolatedReader::SetReaderProgram(n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string());
    }
    ~ReadThroughThisProgram() { crv::IsolatedReader::SetReaderProgram(BinaryDir() + "/corvanta-reader"); }
    ReadThroughThisProgram(const ReadThroughThisProgram&) = delete;
    ReadThroughThisProgram& operator=(const ReadThroughThisProgram&) = delete;
};

} // namespace crvtest
