#include "editor/level_editor_save_manager_impl.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "core/saves/load_or_fresh.h"
#include "editor/level_editor_save_load.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace lv {

namespace {

/// The stored form of the level in the editor now.
LevelDataContainer CollectLevel(ILevelEditorContext& context) {
    auto& settings = context.Settings();
    LevelDataContainer level;
    level.SetEnvironmentType(settings.Environment().Value());
    level.SetCameraOrhoSize(settings.OrthoSize().Value());
    level.SetWaterEnabled(settings.WaterEnabled().Value());
    for (const auto& object : context.GetSaveableObjects()) {
        level.AddSaveableObjectData(object);
    }
    for (auto& landscape : context.GetSaveableLandscapes()) {
        level.AddSaveableLandscapeData(std::move(landscape));
    }
    level.SetSaveableHint(SaveableHintData::Create(context.GetHintPoints()));
    return level;
}

}  // namespace

eng::Task<> LevelEditorSaveManager::InitializeAsync() {
    const std::string file(kSaveFile);
    if (!_saveService->HasSaved(file)) {
        co_return;
    }
    // A damaged file is set aside and the list stays as it is (empty at start-up), so one bad file does not
    // stop the game starting nor wipe the levels already in memory.
    bool damaged = false;
    auto record = LoadOrFresh<AllLevelsContainer>(*_saveService, file, [&damaged] {
        damaged = true;
        return AllLevelsContainer{};
    });
    if (damaged) {
        co_return;
    }
    _savedLevels.clear();
    for (auto& level : record.Levels) {
        _savedLevels.push_back(std::make_shared<SavedLevelContainer>(std::move(level)));
    }
}

std::optional<LevelDataContainer> LevelEditorSaveManager::GetCurrentContainer() const {
    if (!_currentLevel) {
        return std::nullopt;
    }
    return _currentLevel->CreateDataContainer();
}

std::optional<std::string> LevelEditorSaveManager::GetCurrentId() const {
    if (!_currentLevel) {
        return std::nullopt;
    }
    return _currentLevel->Id();
}

void LevelEditorSaveManager::SetupCurrentContext() {
    if (_currentLevel) {
        _levelEditorController->CurrentContext()->Settings().SetLevelName(_currentLevel->Name());
    }
}

eng::Task<bool> LevelEditorSaveManager::SaveCurrentLevel(bool saveLastLine) {
    auto context = _levelEditorController->CurrentContext();
    if (!context) {
        eng::LogError("The level could not be saved: the editor is not loaded");
        co_return false;
    }
    bool created = false;
    if (!_currentLevel) {
        _currentLevel = std::make_shared<SavedLevelContainer>();
        created = true;
    }
    auto level = _currentLevel;
    bool stored = false;
    try {
        if (saveLastLine) {
            context->SaveLastLine();
        }
        level->SetName(context->Settings().LevelName().Value());
        level->SetData(LevelEditorSaveLoad::EncodeLevel(CollectLevel(*context)));
        level->SetImage(co_await context->LevelScreenCapture().CaptureScreenshot());
        stored = true;
    } catch (const std::exception& error) {
        eng::LogError("The level could not be saved: {}", error.what());
    }
    if (!stored) {
        // A new level whose first save failed has no data: it is dropped, so that it is neither stored nor
        // offered for playing, and the next save starts a new level again.
        if (created && _currentLevel == level) {
            _currentLevel.reset();
        }
        co_return false;
    }
    // A new level joins the end of the list. So does a selected level that has left the list, as after the
    // cloud copy replaced the file: otherwise the save would write a list without it.
    if (!Contains(level)) {
        _savedLevels.push_back(level);
    }
    SaveAll();
    co_return true;
}

void LevelEditorSaveManager::DeleteSavedLevel(std::shared_ptr<SavedLevelContainer> level) {
    if (!level) {
        return;
    }
    std::erase(_savedLevels, level);
    SaveAll();
}

void LevelEditorSaveManager::ConfirmPublish(std::shared_ptr<SavedLevelContainer> level, std::string id) {
    if (!level) {
        throw eng::Error("There is no level to give the online id " + id);
    }
    level->SetId(std::move(id));
    SaveAll();
}

bool LevelEditorSaveManager::Contains(const std::shared_ptr<SavedLevelContainer>& level) const {
    return std::ranges::find(_savedLevels, level) != _savedLevels.end();
}

void LevelEditorSaveManager::SaveAll() {
    AllLevelsContainer record;
    record.Levels.reserve(_savedLevels.size());
    for (const auto& level : _savedLevels) {
        record.Levels.push_back(*level);
    }
    _saveService->Save(record, std::string(kSaveFile));
    _onLevelsListUpdated.OnNext();
}

}  // namespace lv
