#pragma once
// The reader program's service: started once (fork and exec, never a copy of the program left running), it waits
// single-threaded for reads and makes a fresh process of itself for each, so each read costs a copy of a small
// idle process, and nothing of the program (its threads, locks or page tables) is copied.

#include <string>
#include <string_view>

#include <sys/types.h>

namespace crv::reading {

// One read, as the program hands it to the service: the job's name, how many bytes of input to map, the limits,
// and the descriptors of the input, the reply, the refusal and the status (where the service tells the reading
// process's end: a wait status, as waitpid gives it).
struct Request {
    const char* job;
    size_t inputBytes;
    unsigned seconds;
    int input;
    int reply;
    int refusal;
    int status;
    std::string_view context;
};

// Hands the request to the service of program, started (again) when it is not running. False when no service
// runs or it could not make the reading process: the caller refuses the file.
bool Send(const std::string& program, const Request& request);
// Starts the service of program when none runs, without waiting for it: a program that knows it reads soon lets
// the service load while it does other work. False when it could not be started.
bool Prestart(const std::string& program);
// Ends the service (its program changes, or a test wants a fresh one).
void Stop();

// The arguments that start a program as the service.
bool IsServiceInvocation(int argc, char** argv);
// The service's side: answers requests on its control descriptor until the program closes it. Each reading
// process runs runJob(job, inputBytes) with its descriptors in place and its limits set; runJob never returns.
[[noreturn]] void Serve(void (*runJob)(const char* job, size_t inputBytes, std::string context));

} // namespace crv::reading
