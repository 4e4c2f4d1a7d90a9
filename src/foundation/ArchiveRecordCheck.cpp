#include "foundation/ArchiveRecordCheck.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/detail/basic_iarchive.hpp>
#include <boost/archive/detail/basic_iserializer.hpp>
#include <boost/archive/detail/basic_pointer_iserializer.hpp>
#include <boost/serialization/extended_type_info.hpp>

#include <algorithm>

namespace detail = boost::archive::detail;
using boost::serialization::extended_type_info;
using Finder = const detail::basic_pointer_iserializer* (*)(const extended_type_info&);

// The library's own entry points, as the link's --wrap names them (see CMakeLists.txt). A member function is
// called with its object first.
void RealRegisterSerializer(detail::basic_iarchive* self, const detail::basic_iserializer& serializer) __asm__(
    "__real__ZN5boost7archive6detail14basic_iarchive25register_basic_serializerERKNS1_17basic_iserializerE");
void RealLoadObject(detail::basic_iarchive* self, void* t, const detail::basic_iserializer& serializer) __asm__(
    "__real__ZN5boost7archive6detail14basic_iarchive11load_objectEPvRKNS1_17basic_iserializerE");
const detail::basic_pointer_iserializer* RealLoadPointer(detail::basic_iarchive* self, void*& t,
    const detail::basic_pointer_iserializer* expected,
    Finder finder) __asm__("__real__ZN5boost7archive6detail14basic_iarchive12load_pointerERPvPKNS1_25basic_pointer_"
                           "iserializerEPFS7_RKNS_13serialization18extended_type_infoEE");
const void* RealVoidUpcast(const extended_type_info& derived, const extended_type_info& base, const void* t) __asm__(
    "__real__ZN5boost13serialization11void_upcastERKNS0_18extended_type_infoES3_PKv");

namespace crv::misc {

namespace {

thread_local ArchiveRecordCheck* t_active = nullptr;

// The library's exception, so that every reader reports it as it reports the library's own, with the reason in
// words (the library's own texts name only the code).
class Refused : public boost::archive::archive_exception {
public:
    Refused(exception_code code, const char* why)
        : boost::archive::archive_exception(code)
        , m_why(why)
    {
    }
    const char* what() const noexcept override { return m_why; }

private:
    const char* m_why;
};

[[noreturn]] void RefuseClass(const char* why)
{
    throw Refused(boost::archive::archive_exception::unregistered_class, why);
}

} // namespace

struct ArchiveRecordCheck::Hooks {
    // The check of this archive among those alive on this thread (a read may start another inside it).
    static ArchiveRecordCheck* Active(detail::basic_iarchive* archive)
    {
        for (ArchiveRecordCheck* check = t_active; check; check = check->m_outer)
            if (check->m_archive == archive)
                return check;
        return nullptr;
    }

    static void Entered(detail::basic_iarchive* archive, const Serializer& serializer)
    {
        if (ArchiveRecordCheck* checked = Active(archive))
            checked->Enter(serializer);
    }

    static void InPlace(detail::basic_iarchive* archive, const Serializer& serializer, const void* object)
    {
        if (ArchiveRecordCheck* checked = Active(archive))
            checked->BeginInPlace(serializer, object);
    }

    static const PointerSerializer* Pointer(
        detail::basic_iarchive* archive, void*& t, const PointerSerializer* expected, Finder finder)
    {
        ArchiveRecordCheck* checked = Active(archive);
        if (!checked)
            return RealLoadPointer(archive, t, expected, finder);
        checked->BeginPointer(expected, finder);
        void* const before = t;
        PointerLoad load { &t, nullptr, checked->m_load };
        checked->m_load = &load;
        const PointerSerializer* loaded = nullptr;
        try {
            loaded = RealLoadPointer(archive, t, expected, finder);
        } catch (...) {
            checked->m_load = load.outer;
            checked->m_readingPointer = false;
            // The library fills the pointer before it reads the object's fields, and leaves it so when they fail;
            // once it has given the pointer an object, nothing it does can fail, unless it made that object here.
            if (t != before)
                FreeMade(t, load.made);
            throw;
        }
        checked->m_load = load.outer;
        checked->m_lastMade = load.made ? t : nullptr;
        checked->m_readingPointer = false;
        // The library converts an object of another class than the pointer's own next, and refuses it when it
        // cannot, leaving the pointer holding it: remember which pointer to empty then.
        if (loaded != expected && t) {
            checked->m_convertedPointer = &t;
            checked->m_convertedObject = t;
            checked->m_convertedMade = load.made;
        }
        return loaded;
    }

    static void Converted(const void* object, const void* result)
    {
        for (ArchiveRecordCheck* check = t_active; check; check = check->m_outer) {
            if (!check->m_convertedPointer || check->m_convertedObject != object)
                continue;
            if (!result) {
                // Made for this pointer, nothing else holds it; taken from an earlier pointer, it is that one's.
                if (check->m_convertedMade)
                    FreeMade(*check->m_convertedPointer, check->m_convertedMade);
                *check->m_convertedPointer = nullptr;
            }
            check->m_convertedPointer = nullptr;
            check->m_convertedObject = nullptr;
            check->m_convertedMade = nullptr;
            return;
        }
    }

    // Frees an object the library made for a pointer and empties the pointer. Without its loader the library had
    // only taken the memory (making the object failed): that alone is given back.
    static void FreeMade(void*& pointer, const Serializer* made)
    {
        void* const object = pointer;
        pointer = nullptr;
        if (made)
            made->destroy(object);
        else
            ::operator delete(object);
    }
};

ArchiveRecordCheck::ArchiveRecordCheck(const detail::basic_iarchive& archive)
    : m_archive(&archive)
    , m_outer(t_active)
{
    t_active = this;
}

ArchiveRecordCheck::~ArchiveRecordCheck()
{
    t_active = m_outer;
}

bool ArchiveRecordCheck::MadeForLastPointer(const void* object)
{
    return !t_active || (object && t_active->m_lastMade == object);
}

int ArchiveRecordCheck::Enter(const Serializer& serializer)
{
    const auto known = std::find(m_classes.begin(), m_classes.end(), &serializer);
    if (known != m_classes.end())
        return static_cast<int>(known - m_classes.begin());
    m_classes.push_back(&serializer);
    return static_cast<int>(m_classes.size()) - 1;
}

void ArchiveRecordCheck::BeginInPlace(const Serializer& serializer, const void* object)
{
    // The first object the library reads in place at a pointer's new address is the one it made for the pointer
    // (a base part may start at the same address, and comes later).
    if (m_load && !m_load->made && object == *m_load->target)
        m_load->made = &serializer;
    m_current = Enter(serializer);
    m_convertedPointer = nullptr;
}

void ArchiveRecordCheck::BeginPointer(const PointerSerializer* expected, Finder finder)
{
    m_finder = finder;
    m_readingPointer = true;
    m_newClass = false;
    m_expected = expected;
    m_current = -1;
    m_convertedPointer = nullptr;
}

void ArchiveRecordCheck::ClassNumberRead(int id)
{
    const int known = static_cast<int>(m_classes.size());
    if (!m_readingPointer) {
        if (id < -1 || id >= known)
            RefuseClass("a class number names no class of the file");
        return;
    }
    m_readingPointer = false;
    if (id == -1)
        return;
    if (id < -1 || id > known)
        RefuseClass("a class number names no class of the file");
    // A pointer to a class without derived classes holds that class alone, and that class is in the table
    // already (the library enters it before it reads the number).
    const bool derivedAllowed = !m_expected || m_expected->get_basic_serializer().is_polymorphic();
    if (id == known) {
        if (!derivedAllowed)
            RefuseClass("a pointer names a new class where only its own can be");
        m_newClass = true;
        return;
    }
    const Serializer* named = m_classes[static_cast<size_t>(id)];
    if (!named->get_bpis_ptr())
        RefuseClass("a pointer names a class that is only read in place");
    if (m_expected && named != &m_expected->get_basic_serializer() && (!derivedAllowed || !named->is_polymorphic()))
        RefuseClass("a pointer names a class of another type");
    if (!m_expected && !named->is_polymorphic())
        RefuseClass("a pointer names a class of another type");
    m_current = id;
}

void ArchiveRecordCheck::ClassNameRead(const char* key)
{
    if (!m_newClass)
        return;
    m_newClass = false;
    const extended_type_info* type = key[0] ? extended_type_info::find(key) : nullptr;
    // An unknown name the library refuses itself.
    if (!type)
        return;
    const PointerSerializer* loader = m_finder ? m_finder(*type) : nullptr;
    if (!loader)
        RefuseClass("a pointer names a class that is never read through one");
    const Serializer& serializer = loader->get_basic_serializer();
    if (std::find(m_classes.begin(), m_classes.end(), &serializer) != m_classes.end())
        RefuseClass("a class the file has described already is described again");
    m_current = Enter(serializer);
}

void ArchiveRecordCheck::ObjectNumberRead(unsigned int id)
{
    // The library takes a number below its count as the object of that number, any other as the next object.
    if (id < m_objects.size()) {
        if (m_objects[id] != m_current)
            throw Refused(boost::archive::archive_exception::pointer_conflict,
                "an object number names an object of another class");
        // The file may mark any class as tracked; one this program does not track has each object read afresh,
        // and its owners free it each on their own.
        if (m_current >= 0 && !m_classes[static_cast<size_t>(m_current)]->tracking(m_archive->get_flags()))
            throw Refused(boost::archive::archive_exception::pointer_conflict,
                "an object of a class read afresh each time is given twice");
        return;
    }
    m_objects.push_back(m_current);
}

} // namespace crv::misc

using crv::misc::ArchiveRecordCheck;

void WrapRegisterSerializer(detail::basic_iarchive* self, const detail::basic_iserializer& serializer) __asm__(
    "__wrap__ZN5boost7archive6detail14basic_iarchive25register_basic_serializerERKNS1_17basic_iserializerE");
void WrapLoadObject(detail::basic_iarchive* self, void* t, const detail::basic_iserializer& serializer) __asm__(
    "__wrap__ZN5boost7archive6detail14basic_iarchive11load_objectEPvRKNS1_17basic_iserializerE");
const detail::basic_pointer_iserializer* WrapLoadPointer(detail::basic_iarchive* self, void*& t,
    const detail::basic_pointer_iserializer* expected,
    Finder finder) __asm__("__wrap__ZN5boost7archive6detail14basic_iarchive12load_pointerERPvPKNS1_25basic_pointer_"
                           "iserializerEPFS7_RKNS_13serialization18extended_type_infoEE");
const void* WrapVoidUpcast(const extended_type_info& derived, const extended_type_info& base, const void* t) __asm__(
    "__wrap__ZN5boost13serialization11void_upcastERKNS0_18extended_type_infoES3_PKv");

void WrapRegisterSerializer(detail::basic_iarchive* self, const detail::basic_iserializer& serializer)
{
    ArchiveRecordCheck::Hooks::Entered(self, serializer);
    RealRegisterSerializer(self, serializer);
}

void WrapLoadObject(detail::basic_iarchive* self, void* t, const detail::basic_iserializer& serializer)
{
    ArchiveRecordCheck::Hooks::InPlace(self, serializer, t);
    RealLoadObject(self, t, serializer);
}

const detail::basic_pointer_iserializer* WrapLoadPointer(
    detail::basic_iarchive* self, void*& t, const detail::basic_pointer_iserializer* expected, Finder finder)
{
    return ArchiveRecordCheck::Hooks::Pointer(self, t, expected, finder);
}

const void* WrapVoidUpcast(const extended_type_info& derived, const extended_type_info& base, const void* t)
{
    const void* result = RealVoidUpcast(derived, base, t);
    ArchiveRecordCheck::Hooks::Converted(t, result);
    return result;
}
