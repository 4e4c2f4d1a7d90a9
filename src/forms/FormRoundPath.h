#pragma once
// The middle of the forms drawn through points on a circle about a centre (the arc and the circle): that polygon
// and its number of sides, their record, and the dots drawn with a picked range that may wrap.

#include "forms/FormArchiveHelpers.h"
#include "forms/FormPointPath.h"

#include <boost/serialization/base_object.hpp>
#include <string>
#include <vector>

class FormRoundPath : public FormPointPath {
public:
    // Polygon points beyond this are refused: a record asking for more is cut down with a warning.
    static constexpr int MAX_POINTS = 10000;

    ~FormRoundPath() override;

    int GetSides() const { return numberOfPoints; }
    void SetSides(int sides);
    // A range whose first dot comes after its last runs on past the last dot to the first.
    bool IsInDotRange(long index) const;

    // The round kinds show no handles of their own.
    void DrawWidgets(int mode) override;
    // Copies the sides, with the rest of the path, from a form of the same kind only; the points are made again
    // from the copied control points.
    Form& operator=(const Form& other) override;
    FormRoundPath& operator=(const FormRoundPath& other)
    {
        static_cast<Form&>(*this) = static_cast<const Form&>(other);
        return *this;
    }

protected:
    // pointsNoun names the points in log lines ("polyline", "polygon").
    FormRoundPath(int formType, const char* kindName, const char* pointsNoun);

    void prv_ClearPoints();
    // A number of points within 0 ... MAX_POINTS; a larger one is logged under `where`.
    int prv_ClampPoints(int n, const char* where) const;
    // The distance between neighbouring points, 0 with fewer than two.
    float prv_Chord() const;
    // Replaces the points with n on the circle about the centre through start, step radians apart.
    void prv_PlacePoints(const VECTOR2& centre, const VECTOR2& start, float step, int n);
    // The walk's step between dots: the interval in field units, 0 for a negative or undefined interval (the dots
    // then stand on the first point rather than walk backwards off the path).
    float prv_DotSpacing() const;
    // The dots under their pick name, the first in purple and a picked range in blue with a line between its ends.
    void prv_DrawRangedDots(int mode);
    // The body through the points in the look's colour and width, joined as the GL primitive joins them.
    void prv_DrawOutline(unsigned int primitive) const;

    // A round kind's whole record: the points (pointsWhat names them when a record claims too many), the kind's
    // own fields, the spacing, the sides, the completion, the locks and the common part. Path is the kind.
    template <class Archive, class Path, class KindFields>
    static void prv_ArchiveRound(Archive& ar, Path& path, const char* pointsWhat, const KindFields& kindFields)
    {
        if constexpr (Archive::is_loading::value) {
            path.prv_ClearPoints();
            crv::misc::LoadPointerList(ar, path.points, MAX_POINTS, pointsWhat);
        } else {
            crv::misc::SavePointerList(ar, path.points);
        }
        kindFields();
        prv_ArchiveSpacing(ar, path);
        ar& path.numberOfPoints;
        ar& path.complete;
        if constexpr (Archive::is_loading::value)
            path.numberOfPoints
                = path.prv_ClampPoints(path.numberOfPoints, (std::string(path.kindName) + "::load").c_str());
        ar& path.locks;
        ar& boost::serialization::base_object<Form>(path);
    }

    std::vector<VECTOR2*> points;
    int numberOfPoints = 45;

private:
    const char* pointsNoun;
};
