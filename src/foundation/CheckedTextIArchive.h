#pragma once
// The library's text archive reader with the checks it leaves out on input it did not write. The library keeps a
// table of the classes it has met and one of the objects it has read, and trusts every number the file gives
// into them: a class number past its table reads outside it, a pointer whose class number names a class only
// ever read in place has no loader (a null call), and a pointer whose class or object number names another type
// hands the caller an object of that other type, which its owner then frees as its own.
//
// This archive keeps the same two tables beside the library's (each class as the library enters it, read in
// place or through a pointer and of which C++ type; each object with its class) and refuses, before the library
// uses it, a class number outside the table, a pointer naming a class that cannot be loaded through one or is of
// a type the pointer cannot hold, a new class named twice, and an object number naming an object of another
// class. A pointer left holding an object of a type the library then finds it cannot convert is emptied before
// the library's refusal reaches the pointer's owner (the object is left unfreed: it may be another's). Records read
// through it as through a text_iarchive (it is one).
//
// The library enters classes and loads objects through calls that are not virtual; the link routes them through
// this archive's hooks (CheckedTextIArchive.cpp, the wrapped symbols in CMakeLists.txt), which watch only the
// checked archive active on the calling thread and pass everything else straight on.

#include <boost/archive/text_iarchive.hpp>

#include <cstddef>
#include <istream>
#include <vector>

namespace boost::archive::detail {
class basic_iserializer;
class basic_pointer_iserializer;
} // namespace boost::archive::detail

namespace crv::misc {

class CheckedTextIArchive : public boost::archive::text_iarchive {
public:
    explicit CheckedTextIArchive(std::istream& is, unsigned int flags = 0);
    ~CheckedTextIArchive() override;
    CheckedTextIArchive(const CheckedTextIArchive&) = delete;
    CheckedTextIArchive& operator=(const CheckedTextIArchive&) = delete;

    // What the link's hooks tell the archive active on this thread (none of them reads from the file).
    struct Hooks;

private:
    using Serializer = boost::archive::detail::basic_iserializer;
    using PointerSerializer = boost::archive::detail::basic_pointer_iserializer;

    void vload(boost::archive::class_id_type& t) override;
    void vload(boost::archive::class_name_type& t) override;
    void vload(boost::archive::object_id_type& t) override;

    // The library's own rule: a class enters its table the first time it is met, whatever the route.
    int Enter(const Serializer& serializer);
    void BeginInPlace(const Serializer& serializer);
    // ownType is set once the class number is read: whether it names the pointer's own class.
    void BeginPointer(const PointerSerializer* expected, bool* ownType);

    std::vector<const Serializer*> m_classes;
    // The class of each object the library has entered, by object number.
    std::vector<int> m_objects;
    // The class of the record being read, once known; -1 before.
    int m_current = -1;
    // Set while the library reads a pointer's class number: the pointer's own type (null when it is abstract).
    bool m_readingPointer = false;
    // Set when that number is the next class's: its name follows.
    bool m_newClass = false;
    const PointerSerializer* m_expected = nullptr;
    bool* m_ownType = nullptr;
    // The pointer just filled with an object of a derived class, until the library has converted it.
    void** m_convertedPointer = nullptr;
    void* m_convertedObject = nullptr;
    CheckedTextIArchive* m_outer = nullptr;
};

} // namespace crv::misc
