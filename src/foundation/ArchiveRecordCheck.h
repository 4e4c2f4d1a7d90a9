#pragma once
// The checks the archive library leaves out on input it did not write. The library keeps a table of the classes
// it has met and one of the objects it has read, and trusts every number the file gives into them: a class number
// past its table reads outside it, a pointer whose class number names a class only ever read in place has no
// loader (a null call), and a pointer whose class or object number names another type hands the caller an object
// of that other type, which its owner then frees as its own.
//
// A check keeps the same two tables beside its archive's (each class as the library enters it, read in place or
// through a pointer and of which C++ type; each object with its class) and refuses, before the library uses it, a
// class number outside the table, a pointer naming a class that cannot be loaded through one or is of a type the
// pointer cannot hold, a new class named twice, and an object number naming an object of another class.
//
// When a read fails part way, the library leaves in the caller's pointer the object it was filling, or one it made
// but could not convert to the pointer's type. The pointer's owner would free it as its own type (wrongly when it
// is of another class), and nobody frees it when the pointer is a local of a record's loading code. So the check
// frees each object the library made for a pointer whose load fails, and empties the pointer, before the failure
// reaches the pointer's owner. An object that an earlier pointer took (a file naming one object twice) is only
// emptied from the pointer: it is the earlier owner's.
//
// The archive reads the numbers and hands each to its check. The library enters classes and loads objects
// through calls that are not virtual: the link routes them through the check's hooks (ArchiveRecordCheck.cpp, the
// wrapped symbols in CMakeLists.txt), which watch only the check active on the calling thread, for its own
// archive, and pass everything else straight on.

#include <boost/archive/basic_archive.hpp>

#include <vector>

namespace boost::archive::detail {
class basic_iarchive;
class basic_iserializer;
class basic_pointer_iserializer;
} // namespace boost::archive::detail
namespace boost::serialization {
class extended_type_info;
} // namespace boost::serialization

namespace crv::misc {

class ArchiveRecordCheck {
public:
    // Active on this thread until destroyed; an archive holds one for itself, made once it is constructed.
    explicit ArchiveRecordCheck(const boost::archive::detail::basic_iarchive& archive);
    ~ArchiveRecordCheck();
    ArchiveRecordCheck(const ArchiveRecordCheck&) = delete;
    ArchiveRecordCheck& operator=(const ArchiveRecordCheck&) = delete;

    // The numbers as the archive has just read them; each throws the library's exception to refuse.
    void ClassNumberRead(int id);
    void ClassNameRead(const char* key);
    void ObjectNumberRead(unsigned int id);

    // Whether the library made `object` for the pointer it loaded last through the archive of the check active on
    // this thread, rather than handing back an object an earlier pointer took. With no check active (an archive of
    // the program's own writing), every object read is taken as made for its pointer.
    static bool MadeForLastPointer(const void* object);

    // What the link's hooks tell the check active on this thread (none of them reads from the file).
    struct Hooks;

private:
    using Serializer = boost::archive::detail::basic_iserializer;
    using PointerSerializer = boost::archive::detail::basic_pointer_iserializer;
    using Finder = const PointerSerializer* (*)(const boost::serialization::extended_type_info&);

    // One pointer the library is loading, innermost first.
    struct PointerLoad {
        void** target;
        // The object's own loader once the library has made the object in *target (null while it has not).
        const Serializer* made = nullptr;
        PointerLoad* outer;
    };

    // The library's own rule: a class enters its table the first time it is met, whatever the route.
    int Enter(const Serializer& serializer);
    void BeginInPlace(const Serializer& serializer, const void* object);
    void BeginPointer(const PointerSerializer* expected, Finder finder);

    const boost::archive::detail::basic_iarchive* m_archive;
    std::vector<const Serializer*> m_classes;
    // The class of each object the library has entered, by object number.
    std::vector<int> m_objects;
    // The class of the record being read, once known; -1 before.
    int m_current = -1;
    // Set while the library reads a pointer's class number: the pointer's own type (null when it is abstract),
    // and how the library finds a class by name for this archive.
    bool m_readingPointer = false;
    const PointerSerializer* m_expected = nullptr;
    Finder m_finder = nullptr;
    // Set when that number is the next class's: its name follows.
    bool m_newClass = false;
    // The pointers the library is loading, innermost first.
    PointerLoad* m_load = nullptr;
    // The object the library made for the pointer it loaded last; null when it made none for that pointer.
    const void* m_lastMade = nullptr;
    // The pointer just filled with an object of a derived class, until the library has converted it, and the
    // object's loader when the library made it for this pointer.
    void** m_convertedPointer = nullptr;
    void* m_convertedObject = nullptr;
    const Serializer* m_convertedMade = nullptr;
    ArchiveRecordCheck* m_outer = nullptr;
};

} // namespace crv::misc
