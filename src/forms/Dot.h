#pragma once
// One field point of a form, on which at most one performer (named by its number) stands.

#include "foundation/VECTOR3.h"

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <memory>
#include <string>

class Form;
class FieldPosition;
class Performer;

class Dot {
public:
    Dot();
    explicit Dot(std::weak_ptr<Form> parent);
    Dot(std::weak_ptr<Form> parent, const VECTOR3& point);
    ~Dot();
    Dot(const Dot&) = delete;
    // Copies the performer name and the position's value, never the parent link.
    Dot& operator=(const Dot& other);

    // The performer named on the dot; a name that finds nobody is cleared, so the dot reads as free.
    std::shared_ptr<Performer> GetPerformer();
    std::string GetPerformerName();
    bool HasPerformer();
    // The name as stored, without looking the performer up.
    const std::string& GetStoredPerformerName() const { return performerName; }

    // Puts the named performer on the dot, letting the present one go.
    void SetPerformer(const std::string& name);
    // Lets the present performer go: its record of the form is cleared unless the form is a copy.
    void PopPerformer(const std::string& formName);
    // Records the form in the performer's data (or clears a name that finds nobody).
    void SetPerformerForm(const std::string& formName);
    // Writes the dot's position into its performer for the form's set and subset.
    void MovePerformer();
    // Replaces the name only; used where performers change dots inside one form.
    void SetPerformerName(const std::string& name) { performerName = name; }
    void SetParentForm(std::weak_ptr<Form> parent) { parentForm = std::move(parent); }
    std::shared_ptr<Form> GetParentForm() const { return parentForm.lock(); }

    bool HasPosition() const { return position != nullptr; }
    // The point, (0, 0, 0) for a dot without one.
    VECTOR3 GetPosition() const;
    // Creates the position when the dot has none.
    void SetPosition(const VECTOR3& point);

    template <class Archive> void serialize(Archive& ar, const unsigned int version);

private:
    std::string performerName;
    std::weak_ptr<Form> parentForm;
    FieldPosition* position = nullptr;
};

BOOST_CLASS_VERSION(Dot, 0)
BOOST_CLASS_TRACKING(Dot, boost::serialization::track_never)
