#pragma once
// Work run on a worker thread whose log messages are held and handed to the log on the caller's thread, in the
// order they were made, once the caller waits for it: the log then reads as if the work had run in that place.

#include <functional>
#include <future>

namespace crv {

class HeldLogWork {
public:
    // Starts the work at once; without a thread to run it on, runs it here, its messages logged as they come.
    explicit HeldLogWork(std::function<void()> work);
    // Waits as Wait does, but an exception of the work ends here.
    ~HeldLogWork();
    HeldLogWork(const HeldLogWork&) = delete;
    HeldLogWork& operator=(const HeldLogWork&) = delete;

    // Returns once the work is done, its messages logged; then throws what the work threw. Later calls do nothing.
    // Called on the GUI thread, whose log target tells the worker's messages.
    void Wait();

private:
    std::function<void()> m_task;
    std::future<void> m_work;
};

} // namespace crv
