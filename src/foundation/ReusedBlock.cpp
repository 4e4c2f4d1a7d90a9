#include "foundation/ReusedBlock.h"

#include <mutex>
#include <new>

#include <pthread.h>

namespace crv::misc {

namespace {

struct Stock {
    std::mutex mutex;
    char* blocks[ReusedBlock::kKept] {};
    size_t count = 0;
};

// Never destroyed: a block may go back while the program ends. A forked child gets a lock of its own (another
// thread may have held the parent's when it forked); the blocks in stock are its copies.
Stock& TheStock()
{
    static Stock* const stock = [] {
        auto* s = new Stock;
        pthread_atfork([] { TheStock().mutex.lock(); }, [] { TheStock().mutex.unlock(); },
            [] { new (&TheStock().mutex) std::mutex; });
        return s;
    }();
    return *stock;
}

} // namespace

void ReusedBlock::WatchForksNow()
{
    TheStock();
}

ReusedBlock::ReusedBlock()
    : m_bytes(nullptr)
{
    Stock& stock = TheStock();
    {
        const std::lock_guard<std::mutex> lock(stock.mutex);
        if (stock.count > 0)
            m_bytes = stock.blocks[--stock.count];
    }
    if (!m_bytes)
        m_bytes = new char[kBytes];
}

ReusedBlock::~ReusedBlock()
{
    Stock& stock = TheStock();
    {
        const std::lock_guard<std::mutex> lock(stock.mutex);
        if (stock.count < kKept) {
            stock.blocks[stock.count++] = m_bytes;
            return;
        }
    }
    delete[] m_bytes;
}

} // namespace crv::misc
