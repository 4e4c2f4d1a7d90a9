#pragma once
// The code lists of count events: the type codes of the eight kinds and the value codes of the body,
// pose and marching kinds. Drill files store these integers, so the values are fixed.

enum CountEventType {
    CE_ANGLE_UPPER_BODY = 1700,
    CE_ANGLE_LOWER_BODY = 1701,
    CE_EQUIPMENT_CHANGE = 1702,
    CE_ANIMATION = 1704,
    CE_INSTRUMENT_POSE = 1705,
    CE_MARCHING_TECHNIQUE = 1706,
    CE_UNIFORM_CHANGE = 1707,
    CE_EQUIPMENT_TEXTURE = 1708,
};

// How the upper body is tied to the lower body while travelling (a mixed series, not 0 to 4).
enum class FacingType : int {
    none = 0,
    faceDot = 1703,
    faceDotReverse = 1704,
    side1 = 20,
    side2 = 21,
};

enum class PoseType : int {
    attention = 1710,
    playing = 1711,
    pop = 1712,
    other = 1713,
};

enum class MarchingStyle : int {
    straightLeg = 1720,
    crab = 1721,
    bicycle = 1722,
};

// What the profile name of an equipment-texture event names.
enum EquipmentTextureType {
    EQ_TEXTURE_FLAG = 0,
    EQ_TEXTURE_DRUMSET = 1,
};
