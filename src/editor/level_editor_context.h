#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/level_data_container.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/reactive/observable.h"

namespace lv {

/// The edited level's settings, which the editor scene follows at once.
class ILevelSettings {
public:
    virtual ~ILevelSettings() = default;
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<LevelEnvironmentType>& Environment() const = 0;
    /// The camera size, world units.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<float>& OrthoSize() const = 0;
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<bool>& WaterEnabled() const = 0;
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<std::string>& LevelName() const = 0;
    virtual void SetEnvironment(LevelEnvironmentType environmentType) = 0;
    /// Clamped to the sizes the editor allows.
    virtual void SetOrthoSize(float orthoSize) = 0;
    virtual void SetWaterEnabled(bool waterEnabled) = 0;
    virtual void SetLevelName(std::string levelName) = 0;
};

/// Takes the small picture of the edited level shown on its card.
class ILevelScreenCapture {
public:
    virtual ~ILevelScreenCapture() = default;
    /// The JPEG bytes of the editor camera's view; completes after the end of a frame.
    virtual eng::Task<std::vector<uint8_t>> CaptureScreenshot() = 0;
};

/// The level built in the editor scene, as the level store sees it: its settings, its preview, and what of it is
/// stored.
class ILevelEditorContext {
public:
    virtual ~ILevelEditorContext() = default;
    /// Builds the level selected in the level store, or an empty one when nothing is selected.
    virtual eng::Task<> InitializeAsync() = 0;
    [[nodiscard]] virtual ILevelSettings& Settings() = 0;
    [[nodiscard]] virtual ILevelScreenCapture& LevelScreenCapture() = 0;
    /// Every active placed object and ground piece, in the order the scene lists them.
    [[nodiscard]] virtual std::vector<SaveableObjectData> GetSaveableObjects() = 0;
    [[nodiscard]] virtual std::vector<SaveableLandscapeData> GetSaveableLandscapes() = 0;
    /// The solution hint to store; empty until `SaveLastLine`.
    [[nodiscard]] virtual std::vector<eng::Vec2> GetHintPoints() = 0;
    /// Makes the author's last finished test line the hint.
    virtual void SaveLastLine() = 0;
};

}  // namespace lv
