/*
 * Binds each popup interface to the scene the popup configuration names for it, and leaves
 * loading, lookup and release to a keyed cache. Initialisation fills that table and then opens it;
 * afterwards a get or a release is passed straight on with the popup's type as the key.
 */
#include "ui/screens_core/popup_loader.h"

#include "engine/core/errors.h"

namespace lv {

eng::Task<> PopupLoader::InitializeAsync() {
    if (_scenes.IsInitialized()) {
        throw eng::Error("Already initialized");
    }
    _scenes.Reset([](IPopup& popup) { return popup.InitializeAsync(); });
    const PopupConfiguration& config = *_popupConfiguration;
    _scenes.Register<ISpaceEventPopup>(config.SpacePopup());
    _scenes.Register<IOurGamesPopup>(config.OurGamesPopup());
    _scenes.Register<INewPosterPopup>(config.NewPosterPopup());
    _scenes.Register<IQuestionPopup>(config.QuestionPopup());
    _scenes.Register<IDailyQuestPopup>(config.DailyQuestPopup());
    _scenes.Register<IImageNotificationPopup>(config.ImageNotificationPopup());
    _scenes.Register<IVideoNotificationPopup>(config.VideoNotificationPopup());
    _scenes.Register<IDeleteLevelPopup>(config.DeleteLevelPopup());
    _scenes.Register<IHatProgressPopup>(config.HatProgressPopup());
    _scenes.Register<IWarningMessagePopup>(config.WarningMessagePopup());
    _scenes.Register<IDailyRewardPopup>(config.DailyRewardPopup());
    _scenes.Register<IJungleEventPopup>(config.JungleEventPopup());
    // Comes after the last registration, since this sets the state the guard at the top reads:
    // from here on a second call throws before it can reset the table.
    _scenes.MarkInitialized();
    co_return;
}

eng::Task<eng::Ref<IPopup>> PopupLoader::GetPopup(std::type_index type) {
    return _scenes.Get(type);
}

eng::Task<> PopupLoader::ReleasePopup(std::type_index type) {
    return _scenes.Release(type);
}

}  // namespace lv
