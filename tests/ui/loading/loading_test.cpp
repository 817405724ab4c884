/*
 * Runs LoadingScreenService through a fixed series of start and stop calls on a small JSON scene.
 * After each call it checks whether the overlay is active, and at the end it compares the whole
 * captured log with the expected counter values.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "ui/loading/loading_screen_service.h"
#include "ui/ui_fixture.h"

namespace lv {
namespace {

class LoadingTest : public test::UiTest {};

TEST_F(LoadingTest, OverlayShowsWhileARaiseIsUnmatchedAndLogsEveryCount) {
    Start();
    auto scene = Load(R"({"objects": [{"name": "Loading", "components": [
        {"type": "LoadingScreenService", "screenCanvas": "Overlay"}],
        "children": [{"name": "Overlay", "active": false}]}]})");
    auto service = scene->Roots()[0]->GetComponent<LoadingScreenService>();
    auto& overlay = *scene->Roots()[0]->Find("Overlay");
    // Created after the scene is loaded and before the first call, because the log is compared as
    // a whole: seven steps must give exactly seven lines.
    eng::LogCapture log;
    struct Step {
        bool start;
        bool visible;
    };
    // Start, Start, Stop, Stop, then a Stop without a Start (-1), and two Starts to show it again.
    for (Step step : {Step{true, true}, Step{true, true}, Step{false, true}, Step{false, false}, Step{false, false},
                      Step{true, false}, Step{true, true}}) {
        // The counter is not clamped at zero: it runs 1, 2, 1, 0, -1, 0, 1. The start after the
        // extra stop only brings it back to 0, so the overlay stays hidden until the next one.
        auto task = step.start ? service->StartLoading() : service->StopLoading();
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(overlay.ActiveSelf(), step.visible) << "count " << service->Counter();
    }
    EXPECT_EQ(service->Counter(), 1);
    std::vector<std::string> lines;
    for (auto& line : log.Lines()) {
        lines.push_back(line.text);
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Loading tasks: 1", "Loading tasks: 2", "Loading tasks: 1", "Loading tasks: 0",
                                        "Loading tasks: -1", "Loading tasks: 0", "Loading tasks: 1"}));
}

}  // namespace
}  // namespace lv
