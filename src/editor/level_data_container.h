#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace lv {

/// The world a user level is set in. A stored value outside these is kept as it is; the level builder decides
/// what to make of it.
enum class LevelEnvironmentType : int32_t { Normal = 0, Space = 1 };

/// One placed object: its kind id from the kind list, its world position and its turn in degrees.
struct SaveableObjectData {
    static SaveableObjectData Create(int32_t saveableType, float x, float y, float zRotation) {
        return {saveableType, x, y, zRotation};
    }
    bool operator==(const SaveableObjectData&) const = default;

    int32_t SaveableType = 0;
    float X = 0;
    float Y = 0;
    float ZRotation = 0;
};

/// One piece of ground as a spline: a point, a left and a right tangent (relative to its point) for each spline
/// point, and whether the line is open-ended or a closed outline.
class SaveableLandscapeData {
public:
    static SaveableLandscapeData Create(bool isOpen, std::vector<eng::Vec2> points, std::vector<eng::Vec2> leftTangents,
                                        std::vector<eng::Vec2> righttangents) {
        SaveableLandscapeData data;
        data._points = std::move(points);
        data._leftTangents = std::move(leftTangents);
        data._rightTangents = std::move(righttangents);
        data._isOpen = isOpen;
        return data;
    }

    [[nodiscard]] const std::vector<eng::Vec2>& Points() const { return _points; }
    [[nodiscard]] const std::vector<eng::Vec2>& LeftTangents() const { return _leftTangents; }
    [[nodiscard]] const std::vector<eng::Vec2>& RightTangents() const { return _rightTangents; }
    [[nodiscard]] bool IsOpen() const { return _isOpen; }
    bool operator==(const SaveableLandscapeData&) const = default;

private:
    std::vector<eng::Vec2> _points;
    std::vector<eng::Vec2> _leftTangents;
    std::vector<eng::Vec2> _rightTangents;
    bool _isOpen = false;
};

/// The solution hint: the line that wins the level, as its points.
class SaveableHintData {
public:
    static SaveableHintData Create(std::vector<eng::Vec2> points) {
        SaveableHintData data;
        data._points = std::move(points);
        return data;
    }

    [[nodiscard]] const std::vector<eng::Vec2>& Points() const { return _points; }
    bool operator==(const SaveableHintData&) const = default;

private:
    std::vector<eng::Vec2> _points;
};

/// A user level as read from its bytes: the settings, the placed objects and the ground pieces in their stored
/// order, and the hint line.
class LevelDataContainer {
public:
    [[nodiscard]] bool WaterEnabled() const { return _waterEnabled; }
    [[nodiscard]] LevelEnvironmentType EnvironmentType() const { return _environmentType; }
    [[nodiscard]] float CameraOrthoSize() const { return _cameraOrthoSize; }
    [[nodiscard]] const std::vector<SaveableObjectData>& SaveableObjects() const { return _saveableObjects; }
    [[nodiscard]] const std::vector<SaveableLandscapeData>& SaveableLandscape() const { return _saveableLandscape; }
    [[nodiscard]] const SaveableHintData& SaveableHint() const { return _saveableHint; }

    void SetWaterEnabled(bool enabled) { _waterEnabled = enabled; }
    void SetCameraOrhoSize(float size) { _cameraOrthoSize = size; }
    void SetEnvironmentType(LevelEnvironmentType type) { _environmentType = type; }
    void SetSaveableHint(SaveableHintData hint) { _saveableHint = std::move(hint); }
    void AddSaveableObjectData(SaveableObjectData data) { _saveableObjects.push_back(data); }
    void AddSaveableLandscapeData(SaveableLandscapeData data) { _saveableLandscape.push_back(std::move(data)); }

    bool operator==(const LevelDataContainer&) const = default;

private:
    bool _waterEnabled = false;
    LevelEnvironmentType _environmentType = LevelEnvironmentType::Normal;
    float _cameraOrthoSize = 0;
    std::vector<SaveableObjectData> _saveableObjects;
    std::vector<SaveableLandscapeData> _saveableLandscape;
    SaveableHintData _saveableHint;
};

}  // namespace lv
