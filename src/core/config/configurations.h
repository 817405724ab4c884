/*
 * Holds the configuration records that say which content scenes, pictures and videos the game
 * uses, along with a few plain values. A record is filled through Describe, which offers its
 * private members to eng::Fields under string names, and is read afterwards through const getters.
 * Until then its references are default-constructed. The records have no setters and do not refer
 * to one another. Nothing is loaded here: the getters return the eng::ContentRef itself and leave
 * opening it to the caller.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/fields.h"

namespace lv {

/// The scenes of the sixteen screens.
class UiConfiguration {
public:
    // The string is the name the field goes by outside this class, while the getter reads the
    // member directly. A new screen therefore needs a member, an Add line and a getter; without
    // the Add line the getter compiles but its reference stays at its default. Renaming a string
    // also means renaming it in the data that supplies the record.
    void Describe(eng::Fields& fields) {
        fields.Add("homeScreen", _homeScreen);
        fields.Add("settingsScreen", _settingsScreen);
        fields.Add("shopScreen", _shopScreen);
        fields.Add("levelsGroupScreen", _levelsGroupScreen);
        fields.Add("levelsScreen", _levelsScreen);
        fields.Add("mainGameModeScreen", _mainGameModeScreen);
        fields.Add("winScreen", _winScreen);
        fields.Add("loseScreen", _loseScreen);
        fields.Add("userLevelsScreen", _userLevelsScreen);
        fields.Add("userLevelWinScreen", _userLevelWinScreen);
        fields.Add("userLevelLoseScreen", _userLevelLoseScreen);
        fields.Add("editorScreen", _editorScreen);
        fields.Add("userLevelsGameplayScreen", _userLevelsGameplayScreen);
        fields.Add("publishLevelWinScreen", _publishLevelWinScreen);
        fields.Add("baseWinScreen", _baseWinScreen);
        fields.Add("roadmapsScreen", _roadmapsScreen);
    }
    // The getters return references into this record, not copies, so a caller that keeps one must
    // not outlive the record.
    [[nodiscard]] const eng::ContentRef& HomeScreen() const { return _homeScreen; }
    [[nodiscard]] const eng::ContentRef& SettingsScreen() const { return _settingsScreen; }
    [[nodiscard]] const eng::ContentRef& ShopScreen() const { return _shopScreen; }
    [[nodiscard]] const eng::ContentRef& LevelsGroupScreen() const { return _levelsGroupScreen; }
    [[nodiscard]] const eng::ContentRef& LevelsScreen() const { return _levelsScreen; }
    [[nodiscard]] const eng::ContentRef& MainGameModeScreen() const { return _mainGameModeScreen; }
    [[nodiscard]] const eng::ContentRef& WinScreen() const { return _winScreen; }
    [[nodiscard]] const eng::ContentRef& LoseScreen() const { return _loseScreen; }
    [[nodiscard]] const eng::ContentRef& UserLevelsScreen() const { return _userLevelsScreen; }
    [[nodiscard]] const eng::ContentRef& UserLevelWinScreen() const { return _userLevelWinScreen; }
    [[nodiscard]] const eng::ContentRef& UserLevelLoseScreen() const { return _userLevelLoseScreen; }
    [[nodiscard]] const eng::ContentRef& EditorScreen() const { return _editorScreen; }
    [[nodiscard]] const eng::ContentRef& UserLevelsGameplayScreen() const { return _userLevelsGameplayScreen; }
    [[nodiscard]] const eng::ContentRef& PublishLevelWinScreen() const { return _publishLevelWinScreen; }
    [[nodiscard]] const eng::ContentRef& BaseWinScreen() const { return _baseWinScreen; }
    [[nodiscard]] const eng::ContentRef& RoadmapsScreen() const { return _roadmapsScreen; }

private:
    // All sixteen share one type, so the compiler cannot notice a getter or an Add line paired
    // with the wrong member.
    eng::ContentRef _homeScreen, _settingsScreen, _shopScreen, _levelsGroupScreen, _levelsScreen, _mainGameModeScreen,
        _winScreen, _loseScreen, _userLevelsScreen, _userLevelWinScreen, _userLevelLoseScreen, _editorScreen,
        _userLevelsGameplayScreen, _publishLevelWinScreen, _baseWinScreen, _roadmapsScreen;
};

/// The scenes of the popups.
class PopupConfiguration {
public:
    // Follows the same pattern as the screens: the field name is the member's name without its
    // underscore, so _spacePopup is described as "spacePopup". Keeping to this makes a mismatched
    // pair easy to spot.
    void Describe(eng::Fields& fields) {
        fields.Add("spacePopup", _spacePopup);
        fields.Add("newPosterPopup", _newPosterPopup);
        fields.Add("ourGamesPopup", _ourGamesPopup);
        fields.Add("questionPopup", _questionPopup);
        fields.Add("dailyQuestPopup", _dailyQuestPopup);
        fields.Add("imageNotificationPopup", _imageNotificationPopup);
        fields.Add("videoNotificationPopup", _videoNotificationPopup);
        fields.Add("deleteLevelPopup", _deleteLevelPopup);
        fields.Add("hatProgressPopup", _hatProgressPopup);
        fields.Add("warningMessagePopup", _warningMessagePopup);
        fields.Add("dailyRewardPopup", _dailyRewardPopup);
        fields.Add("jungleEventPopup", _jungleEventPopup);
    }
    [[nodiscard]] const eng::ContentRef& SpacePopup() const { return _spacePopup; }
    [[nodiscard]] const eng::ContentRef& NewPosterPopup() const { return _newPosterPopup; }
    [[nodiscard]] const eng::ContentRef& OurGamesPopup() const { return _ourGamesPopup; }
    [[nodiscard]] const eng::ContentRef& QuestionPopup() const { return _questionPopup; }
    [[nodiscard]] const eng::ContentRef& DailyQuestPopup() const { return _dailyQuestPopup; }
    [[nodiscard]] const eng::ContentRef& ImageNotificationPopup() const { return _imageNotificationPopup; }
    [[nodiscard]] const eng::ContentRef& VideoNotificationPopup() const { return _videoNotificationPopup; }
    [[nodiscard]] const eng::ContentRef& DeleteLevelPopup() const { return _deleteLevelPopup; }
    [[nodiscard]] const eng::ContentRef& HatProgressPopup() const { return _hatProgressPopup; }
    [[nodiscard]] const eng::ContentRef& WarningMessagePopup() const { return _warningMessagePopup; }
    [[nodiscard]] const eng::ContentRef& DailyRewardPopup() const { return _dailyRewardPopup; }
    [[nodiscard]] const eng::ContentRef& JungleEventPopup() const { return _jungleEventPopup; }

private:
    eng::ContentRef _spacePopup, _newPosterPopup, _ourGamesPopup, _questionPopup, _dailyQuestPopup,
        _imageNotificationPopup, _videoNotificationPopup, _deleteLevelPopup, _hatProgressPopup, _warningMessagePopup,
        _dailyRewardPopup, _jungleEventPopup;
};

/// The toast view's scene.
class PopupMessageConfiguration {
public:
    // A record with a single reference still goes through Describe, so it is filled in the same
    // way as the larger ones.
    void Describe(eng::Fields& fields) { fields.Add("popupMessageViewScene", _popupMessageViewScene); }
    [[nodiscard]] const eng::ContentRef& PopupMessageViewScene() const { return _popupMessageViewScene; }

private:
    eng::ContentRef _popupMessageViewScene;
};

/// The cat reaction scene.
class CinematicSceneConfiguration {
public:
    void Describe(eng::Fields& fields) { fields.Add("cinematicScene", _cinematicScene); }
    [[nodiscard]] const eng::ContentRef& CinematicScene() const { return _cinematicScene; }

private:
    eng::ContentRef _cinematicScene;
};

/// The age screen's scene.
class NeutralScreenConfiguration {
public:
    void Describe(eng::Fields& fields) { fields.Add("neutralScreenScene", _neutralScreenScene); }
    [[nodiscard]] const eng::ContentRef& NeutralScreenScene() const { return _neutralScreenScene; }

private:
    eng::ContentRef _neutralScreenScene;
};

/// The level editor's scene.
class EditorConfiguration {
public:
    // Separate from the editorScreen field of UiConfiguration: changing one of the two references
    // leaves the other as it was.
    void Describe(eng::Fields& fields) { fields.Add("editorScene", _editorScene); }
    [[nodiscard]] const eng::ContentRef& EditorScene() const { return _editorScene; }

private:
    eng::ContentRef _editorScene;
};

/// The picture of the level-editor invitation.
class StartNotificationConfiguration {
public:
    // The reference here leads to a picture, not a scene. eng::ContentRef does not show the
    // difference in its type, so the getter's name is what tells the caller how to use it.
    void Describe(eng::Fields& fields) { fields.Add("editorImage", _editorImage); }
    [[nodiscard]] const eng::ContentRef& EditorImage() const { return _editorImage; }

private:
    eng::ContentRef _editorImage;
};

/// The scene that blocks the game while offline.
class InternetConnectionCheckConfiguration {
public:
    // The one record here that mixes a content reference with a plain number; both are described
    // in the same way.
    void Describe(eng::Fields& fields) {
        fields.Add("blockScene", _blockScene);
        fields.Add("pingCooldown", _pingCooldown);
    }
    [[nodiscard]] const eng::ContentRef& BlockScene() const { return _blockScene; }
    [[nodiscard]] int PingCooldown() const { return _pingCooldown; }

private:
    eng::ContentRef _blockScene;
    // Stays 0 when no value is supplied. The getter passes the number on as it is, with no
    // clamping.
    int _pingCooldown = 0;
};

/// Pictures and videos of the editor's tutorial notices.
class EditorTutorialConfiguration {
public:
    // The first four fields are pictures and the other six are videos. Both kinds have the same
    // type, so the Image or Video ending of the name is the only thing that keeps them apart.
    void Describe(eng::Fields& fields) {
        fields.Add("createLevelImage", _createLevelImage);
        fields.Add("myLevelCardImage", _myLevelCardImage);
        fields.Add("userLevelsImage", _userLevelsImage);
        fields.Add("publishLevelImage", _publishLevelImage);
        fields.Add("placeVessaVideo", _placeVessaVideo);
        fields.Add("drawGroundVideo", _drawGroundVideo);
        fields.Add("editLevelVideo", _editLevelVideo);
        fields.Add("placeBeesVideo", _placeBeesVideo);
        fields.Add("pressPlayVideo", _pressPlayVideo);
        fields.Add("settingsButtonVideo", _settingsButtonVideo);
    }
    [[nodiscard]] const eng::ContentRef& CreateLevelImage() const { return _createLevelImage; }
    [[nodiscard]] const eng::ContentRef& MyLevelCardImage() const { return _myLevelCardImage; }
    [[nodiscard]] const eng::ContentRef& UserLevelsImage() const { return _userLevelsImage; }
    [[nodiscard]] const eng::ContentRef& PublishLevelImage() const { return _publishLevelImage; }
    [[nodiscard]] const eng::ContentRef& PlaceVessaVideo() const { return _placeVessaVideo; }
    [[nodiscard]] const eng::ContentRef& DrawGroundVideo() const { return _drawGroundVideo; }
    [[nodiscard]] const eng::ContentRef& EditLevelVideo() const { return _editLevelVideo; }
    [[nodiscard]] const eng::ContentRef& PlaceBeesVideo() const { return _placeBeesVideo; }
    [[nodiscard]] const eng::ContentRef& PressPlayVideo() const { return _pressPlayVideo; }
    [[nodiscard]] const eng::ContentRef& SettingsButtonVideo() const { return _settingsButtonVideo; }

private:
    eng::ContentRef _createLevelImage, _myLevelCardImage, _userLevelsImage, _publishLevelImage, _placeVessaVideo,
        _drawGroundVideo, _editLevelVideo, _placeBeesVideo, _pressPlayVideo, _settingsButtonVideo;
};

/// Per roadmap: the save file of its map marks and which of its levels hold a collectible.
class LevelsNotificationsConfiguration {
public:
    class Entry {
    public:
        // Lets an entry be created empty and then filled by Describe.
        Entry() = default;
        // Takes its arguments by value and moves them into place, so a caller passing temporaries
        // copies neither the strings nor the list.
        Entry(std::string filename, std::string roadmap, std::vector<int> levelsWithCollectible)
            : _filename(std::move(filename)),
              _roadmap(std::move(roadmap)),
              _levelsWithCollectible(std::move(levelsWithCollectible)) {}
        // These names apply inside one element of the list that the outer class describes as
        // "entries".
        void Describe(eng::Fields& fields) {
            fields.Add("filename", _filename);
            fields.Add("roadmap", _roadmap);
            fields.Add("levelsWithCollectible", _levelsWithCollectible);
        }
        [[nodiscard]] const std::string& FileName() const { return _filename; }
        [[nodiscard]] const std::string& Roadmap() const { return _roadmap; }
        /// 1-based level numbers.
        [[nodiscard]] const std::vector<int>& LevelsWithCollectibles() const { return _levelsWithCollectible; }

    private:
        std::string _filename;
        std::string _roadmap;
        // Holding 3 and 7 means the third and seventh levels have a collectible, so code with a
        // zero-based index must add 1 before looking it up: index 2 matches 3. An empty list means
        // no level of that roadmap has one.
        std::vector<int> _levelsWithCollectible;
    };

    // The default constructor serves a record that Describe fills later; the one below builds a
    // complete record in code. That one is explicit so that a bare vector of entries does not turn
    // into a configuration unnoticed.
    LevelsNotificationsConfiguration() = default;
    explicit LevelsNotificationsConfiguration(std::vector<Entry> entries) : _entries(std::move(entries)) {}
    void Describe(eng::Fields& fields) { fields.Add("entries", _entries); }
    // Gives read-only access to the whole list. There is no lookup by roadmap here, so a caller
    // searches the entries itself and has to handle finding none.
    [[nodiscard]] const std::vector<Entry>& Entries() const { return _entries; }

private:
    // Keeps the order in which the entries were given. Roadmap names are not compared with one
    // another, so uniqueness is up to whoever supplies the list.
    std::vector<Entry> _entries;
};

}  // namespace lv
