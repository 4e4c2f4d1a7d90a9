#pragma once
// A run of records kept as a text archive of its own, which the archive around it holds as one text: its records
// can be written and read on another thread than that archive's, and a reader can take the run whole and read it
// later. Numbers go through the drill archives' number facets and the records read and write in runs, as in a
// drill file's own archive.

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace crv::misc {

// The block's text: what write wrote into the block's archive.
std::string WriteArchiveBlock(const std::function<void(boost::archive::text_oarchive&)>& write);

// Reads a block with read, which must read it to its end: a block with more than blanks after what read took is
// refused as the archive refuses a damaged one.
void ReadArchiveBlock(std::string_view block, const std::function<void(boost::archive::text_iarchive&)>& read);

} // namespace crv::misc
