/*
 * Three groups of plain settings, each a read-only interface with one final class that holds the
 * values. `Describe` passes every value to `eng::Fields` under a text key, and the getters return
 * whatever the members hold at that moment, unchecked. The member initializers stand until
 * something overwrites them. Only the global group can be changed through methods, and those
 * setters are on the class alone, so code given the interface just reads.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/fields.h"

namespace lv {

/// The build's variant: `Admin` adds the admin panel and deleting online levels; `Velkor` hides some entries.
enum class BuildType { Global = 0, Russia = 1, Admin = 2, Velkor = 3 };

class IGlobalSettings {
public:
    virtual ~IGlobalSettings() = default;
    // The `lv::` is needed: inside this class the plain name `BuildType` means this method, not
    // the enum.
    [[nodiscard]] virtual lv::BuildType BuildType() const = 0;
    [[nodiscard]] virtual bool DevelopmentBuild() const = 0;
    /// Seconds between two interstitials.
    [[nodiscard]] virtual int InterstitialCooldown() const = 0;
};

class GlobalSettings final : public IGlobalSettings {
public:
    void Describe(eng::Fields& fields) {
        // The keys are literals, separate from the member names, so renaming a member leaves its
        // key as it was.
        fields.Add("buildType", _buildType);
        fields.Add("developmentBuild", _developmentBuild);
        fields.Add("interstitialCooldown", _interstitialCooldown);
    }
    [[nodiscard]] lv::BuildType BuildType() const override { return _buildType; }
    [[nodiscard]] bool DevelopmentBuild() const override { return _developmentBuild; }
    [[nodiscard]] int InterstitialCooldown() const override { return _interstitialCooldown; }
    void SetBuildType(lv::BuildType buildType) { _buildType = buildType; }
    void SetDevBuild(bool isDev) { _developmentBuild = isDev; }

private:
    lv::BuildType _buildType = lv::BuildType::Global;
    bool _developmentBuild = false;
    int _interstitialCooldown = 50;
};

class IEconomySettings {
public:
    virtual ~IEconomySettings() = default;
    /// Money paid per star gained.
    [[nodiscard]] virtual int RewardPerStar() const = 0;
    /// Coins a publication costs, unless remote configuration says otherwise.
    [[nodiscard]] virtual int PublishLevelCoinsPrice() const = 0;
};

class EconomySettings final : public IEconomySettings {
public:
    void Describe(eng::Fields& fields) {
        fields.Add("rewardPerStar", _rewardPerStar);
        fields.Add("publishLevelCoinsPrice", _publishLevelCoinsPrice);
    }
    [[nodiscard]] int RewardPerStar() const override { return _rewardPerStar; }
    [[nodiscard]] int PublishLevelCoinsPrice() const override { return _publishLevelCoinsPrice; }

private:
    // Starts at 0, so a star pays nothing unless the described data sets an amount.
    int _rewardPerStar = 0;
    int _publishLevelCoinsPrice = 30;
};

class IEditorSettings {
public:
    virtual ~IEditorSettings() = default;
    /// The most objects of one kind a user level may hold.
    [[nodiscard]] virtual int MaxSimilarObjects() const = 0;
};

class EditorSettings final : public IEditorSettings {
public:
    void Describe(eng::Fields& fields) { fields.Add("maxSimilarObjects", _maxSimilarObjects); }
    [[nodiscard]] int MaxSimilarObjects() const override { return _maxSimilarObjects; }

private:
    int _maxSimilarObjects = 5;
};

}  // namespace lv

// Stands after `lv` closes because a specialization must be declared in a namespace that encloses
// its template. The array's size is deduced from the list, so an enumerator added without a pair
// here still compiles.
template <>
struct eng::EnumNames<lv::BuildType> {
    static constexpr std::array values{
        std::pair{lv::BuildType::Global, "Global"}, std::pair{lv::BuildType::Russia, "Russia"},
        std::pair{lv::BuildType::Admin, "Admin"}, std::pair{lv::BuildType::Velkor, "Velkor"}};
};
