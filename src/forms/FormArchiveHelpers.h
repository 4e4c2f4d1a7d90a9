#pragma once
// Reading and writing lists of owned pointers in the archive's collection form (count, item version, then each
// item behind its pointer), with a reader that refuses an impossible count instead of allocating for it.

#include <boost/archive/basic_archive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace crv::misc {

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
// `what` when the record claims more than maxItems.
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
    for (std::size_t i = 0; i < count; ++i) {
        T* item = nullptr;
        ar >> item;
        items.push_back(item ? item : new T());
    }
}

} // namespace crv::misc
