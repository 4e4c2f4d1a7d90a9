#pragma once
// Reading and writing lists of owned pointers in the archive's collection form (count, item version, then each
// item behind its pointer), with a reader that refuses an impossible count instead of allocating for it.

#include "foundation/OwnedPointerClaims.h"

#include <algorithm>
#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace crv::misc {

// An object this record alone will own (a raw pointer it adopts, an object read in place): an archive error when
// another owner of this read holds it already.
inline void ClaimOrRefuse(const void* p)
{
    if (!OwnedPointerClaims::Claim(p))
        throw boost::archive::archive_exception(boost::archive::archive_exception::pointer_conflict);
}

// An object read through the library's shared pointer: an archive error when a sole owner holds it already.
inline void ClaimSharedOrRefuse(const void* p)
{
    if (!OwnedPointerClaims::ClaimShared(p))
        throw boost::archive::archive_exception(boost::archive::archive_exception::pointer_conflict);
}

template <class Archive, class T> void SavePointerList(Archive& ar, const std::vector<T*>& items)
{
    const boost::serialization::collection_size_type count(items.size());
    ar << count;
    const boost::serialization::item_version_type itemVersion(0);
    ar << itemVersion;
    for (T* item : items)
        ar << item;
}

// Appends the items read to `items`; a null item is replaced by a default one. Throws std::runtime_error naming
// `what` when the record claims more than maxItems, and an archive error when an item is one the list or another
// owner holds already (OwnedPointerClaims): what the list holds then is its own, each once.
template <class Archive, class T>
void LoadPointerList(Archive& ar, std::vector<T*>& items, std::size_t maxItems, const char* what)
{
    boost::serialization::collection_size_type count;
    ar >> count;
    if (boost::archive::library_version_type(3) < ar.get_library_version()) {
        boost::serialization::item_version_type itemVersion;
        ar >> itemVersion;
    }
    if (static_cast<std::size_t>(count) > maxItems)
        throw std::runtime_error(std::string(what) + ": the record claims " + std::to_string(std::size_t(count))
            + " items, more than " + std::to_string(maxItems));
    const std::size_t first = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        T* item = nullptr;
        ar >> item;
        // An item the file makes another owner's too stays that owner's alone.
        if (!OwnedPointerClaims::Claim(item))
            throw boost::archive::archive_exception(boost::archive::archive_exception::pointer_conflict);
        items.push_back(item ? item : new T());
    }
    // One object twice in the list would be freed twice: refused (the list then holds it once, its owner).
    std::vector<T*> read(items.begin() + static_cast<std::ptrdiff_t>(first), items.end());
    std::sort(read.begin(), read.end());
    const auto twice = std::adjacent_find(read.begin(), read.end());
    if (twice != read.end()) {
        items.resize(first);
        read.erase(std::unique(read.begin(), read.end()), read.end());
        items.insert(items.end(), read.begin(), read.end());
        throw boost::archive::archive_exception(boost::archive::archive_exception::pointer_conflict);
    }
}

} // namespace crv::misc
