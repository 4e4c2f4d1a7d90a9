#pragma once
// A few values, each for its key, the least recently used dropped for a new one: what a drawing keeps for each of
// the few contexts that take turns drawing the same page.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace crv::misc {

template <class Key, class Value> class RecentlyUsed {
public:
    explicit RecentlyUsed(std::size_t most)
        : m_most(std::max<std::size_t>(1, most))
    {
    }

    // The value for the key, made (default-constructed) when there is none.
    Value& For(const Key& key)
    {
        ++m_uses;
        for (Entry& entry : m_entries)
            if (entry.key == key) {
                entry.lastUse = m_uses;
                return *entry.value;
            }
        if (m_entries.size() >= m_most)
            m_entries.erase(std::min_element(m_entries.begin(), m_entries.end(),
                [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
        m_entries.push_back(Entry { key, std::make_unique<Value>(), m_uses });
        return *m_entries.back().value;
    }

    template <class F> void ForEach(F each) const
    {
        for (const Entry& entry : m_entries)
            each(*entry.value);
    }

    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        Key key;
        std::unique_ptr<Value> value;
        std::uint64_t lastUse = 0;
    };
    std::size_t m_most;
    std::vector<Entry> m_entries;
    std::uint64_t m_uses = 0;
};

} // namespace crv::misc
