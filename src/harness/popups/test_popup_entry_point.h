#pragma once

#include <vector>

#include "engine/di/container.h"
#include "engine/di/entry_point.h"
#include "engine/di/inject.h"
#include "engine/reactive/disposable.h"
#include "meta/quests/daily_quest.h"
#include "ui/screens_core/popup.h"
#include "ui/toasts/popup_message_view.h"

namespace lv {

/// Prepares what one particular popup needs before a popup scene opened on its own shows it.
class ITestPopupInitializer {
public:
    virtual ~ITestPopupInitializer() = default;
    virtual eng::Task<> Initialize(IPopup& popup) = 0;
};

/// Starts a popup scene opened on its own: initialises the popup, runs the registered initialisers in order, shows
/// it, and hides it (leaving it loaded) each time it closes.
class TestPopupEntryPoint final : public eng::Managed, public eng::IAsyncStartable, public eng::IDisposable {
public:
    explicit TestPopupEntryPoint(eng::Ref<IPopup> popup) : _popup(std::move(popup)) {}
    void Inject(eng::Injector& injector) { injector.GetAll(_popupInitializers); }
    eng::Task<> StartAsync(eng::CancellationToken cancellation) override;
    void Dispose() override { _disposable.Dispose(); }

private:
    std::vector<eng::Inject<ITestPopupInitializer>> _popupInitializers;
    eng::Subscription _disposable;
    eng::Ref<IPopup> _popup;
};

}  // namespace lv

namespace lv {

/// Starts the toasts' scene opened on its own: shows a start-of-level toast, then a red one.
class TestToastEntryPoint final : public eng::Managed, public eng::IAsyncStartable {
public:
    explicit TestToastEntryPoint(eng::Ref<IPopupMessageView> view) : _view(std::move(view)) {}
    eng::Task<> StartAsync(eng::CancellationToken cancellation) override;

private:
    eng::Ref<IPopupMessageView> _view;
};

/// Has the quest service make its quests before the daily quest popup shows; any other popup is left alone.
class TestDailyQuestPopupInitializer final : public ITestPopupInitializer {
public:
    void Inject(eng::Injector& injector) { injector.Get(_dailyQuestService); }
    eng::Task<> Initialize(IPopup& popup) override;

private:
    eng::Inject<IDailyQuestService> _dailyQuestService;
};

/// Fills a popup opened on its own with samples: texts in the current language (the question priced in coins), a
/// hat three pieces of four along, a poster.
class TestMessagePopupInitializer final : public ITestPopupInitializer {
public:
    eng::Task<> Initialize(IPopup& popup) override;
};

}  // namespace lv
