#pragma once
// The drill's text archives: made on a stream as every drill archive is, with numbers through the drill
// archives' number facets (read in place where the stream's buffer allows) and records written and read in runs
// (ArchiveStreamScope). And blocks: a run of records kept as a text archive of its own, which the archive around
// it holds as one text, so its records can be written and read on another thread than that archive's, and a
// reader can take the run whole and read it later.

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace crv::misc {

// Makes the archive on the stream and hands it to write or read while it lives (it ends before they return).
void WriteDrillArchive(std::ostream& out, const std::function<void(boost::archive::text_oarchive&)>& write);
void ReadDrillArchive(std::istream& in, const std::function<void(boost::archive::text_iarchive&)>& read);

// The block's text: what write wrote into the block's archive. A block about as large as sizeHint (the one it
// was read from, say) is written into memory reserved once.
std::string WriteArchiveBlock(const std::function<void(boost::archive::text_oarchive&)>& write, size_t sizeHint = 0);

// Reads a block with read, which must read it to its end: a block with more than blanks after what read took is
// refused as the archive refuses a damaged one.
void ReadArchiveBlock(std::string_view block, const std::function<void(boost::archive::text_iarchive&)>& read);

} // namespace crv::misc
