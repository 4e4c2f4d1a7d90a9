// Benchmark entry: a UTF-8 locale and wx base, like the program.

#include "files/IsolatedReader.h"

#include <benchmark/benchmark.h>
#include <clocale>
#include <wx/init.h>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    wxInitializer wx;
    // The reader program lies beside the program, one folder above the benchmarks.
    const std::string self = crv::IsolatedReader::GetReaderProgram();
    crv::IsolatedReader::SetReaderProgram(self.substr(0, self.rfind('/')) + "/../corvanta-reader");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
