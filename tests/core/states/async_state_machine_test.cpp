/*
 * Drives the state machine with states that write each step to a shared journal, so the order of a
 * transition can be compared as a list of strings. Without waits a transition finishes inside the
 * call that asks for it; with waitFrame set it stays open until frames are run, which is how the
 * tests get a request in while another is under way. The remaining tests make an enter step fail
 * and ask for states that are registered twice or not at all.
 */
#include "core/states/async_state_machine.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"

namespace lv {
namespace {

/// A state that writes its steps to a journal, can fail a step, wait a frame, or ask for another state.
class Recording : public IAsyncStateHandler {
public:
    // The journal is borrowed, so it must outlive the state. The fixture declares it ahead of the
    // states and so destroys it after them.
    explicit Recording(std::vector<std::string>* journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}
    eng::Task<> OnEnterAsync() override { return Step("enter", failEnter); }
    eng::Task<> OnExitAsync() override { return Step("exit", false); }
    // The hook is awaited before "post" is written, so the entries of a transition started from
    // the hook come before this state's own post entry.
    eng::Task<> OnPostEnterAsync() override {
        if (onPostEnter) {
            co_await onPostEnter();
        }
        co_await Step("post", false);
    }
    std::function<eng::Task<>()> onPostEnter;
    bool failEnter = false;
    // Makes each step suspend for a frame after its journal entry, which keeps a transition open
    // between two calls of Frames.
    bool waitFrame = false;
    int setups = 0;
    bool injected = false;
    void Inject(eng::Injector&) { injected = true; }

private:
    // The entry is written before the wait and before the throw, so a step that fails still
    // appears in the journal.
    eng::Task<> Step(const char* what, bool fail) {
        _journal->push_back(_name + "." + what);
        if (waitFrame) {
            co_await eng::NextFrame();
        }
        if (fail) {
            throw eng::Error(_name + " broke");
        }
    }
    std::vector<std::string>* _journal;
    std::string _name;
};

// The three states differ in type alone: the machine finds a handler by its type and takes one
// handler for each.
class StateA final : public Recording {
    using Recording::Recording;
};
class StateB final : public Recording {
    using Recording::Recording;
};
class StateC final : public Recording {
    using Recording::Recording;
};

class StateMachineTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    std::shared_ptr<eng::Container> container = eng::ContainerBuilder(nullptr).Build();
    std::shared_ptr<AppStateService> machine =
        std::make_shared<AppStateService>(container->ResolveHandle<eng::Container>());
    std::shared_ptr<StateA> a = std::make_shared<StateA>(&journal, "A");
    std::shared_ptr<StateB> b = std::make_shared<StateB>(&journal, "B");
    std::shared_ptr<StateC> c = std::make_shared<StateC>(&journal, "C");

    void SetUp() override {
        machine->RegisterState(a);
        machine->RegisterState(b);
        machine->RegisterState(c);
    }
    // Lets steps that are suspended on NextFrame go on, one frame at a time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.RunFrame();
        }
    }
};

TEST_F(StateMachineTest, TransitionsRunSetupExitEnterThenPostEnterAndTheFirstHasNoExit) {
    eng::LogCapture log;
    auto first = machine->GoToStateAsync<StateA>([&](StateA& s) { journal.push_back("setup A"); });
    // No step waits for a frame, so the whole transition has already run when the call returns.
    EXPECT_TRUE(first.IsCompleted());
    auto second = machine->GoToStateAsync<StateB>([&](StateB& s) { journal.push_back("setup B"); });
    // Setup comes before the old state's exit: "setup B" stands ahead of "A.exit". The first
    // transition has no old state, so it goes from setup straight to enter.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"setup A", "A.enter", "A.post", "setup B", "A.exit", "B.enter", "B.post"}));
    EXPECT_EQ(machine->CurrentState(), b.get());
    EXPECT_TRUE(log.Contains("App state -> StateB", eng::LogLevel::Info));
    EXPECT_TRUE(a->injected);  // registration injected it
}

TEST_F(StateMachineTest, RequestsDuringATransitionAreRefusedButOnesFromPostEnterNest) {
    a->waitFrame = true;
    eng::LogCapture log;
    auto running = machine->GoToStateAsync<StateA>();
    // A is still waiting in its enter step. The plain request answers with a faulted task and the
    // Try form with false; neither runs its setup callback, so setups stays 0.
    auto refused = machine->GoToStateAsync<StateB>([&](StateB&) { ++b->setups; });
    auto dropped = machine->TryGoToStateAsync<StateB>([&](StateB&) { ++b->setups; });
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_THROW(refused.Result(), eng::Error);
    try {
        refused.Result();
    } catch (const eng::Error& e) {
        EXPECT_STREQ(e.what(), "Can't go to state StateB because state machine is currently in tranzition to state ");
    }
    EXPECT_FALSE(dropped.Result());
    EXPECT_EQ(b->setups, 0);
    EXPECT_TRUE(log.Contains("App state -> StateB", eng::LogLevel::Info));  // logged though it failed

    // By post-enter the machine takes requests again, so C can move on to B from inside its own
    // transition.
    c->onPostEnter = [this]() -> eng::Task<> { co_await machine->GoToStateAsync<StateB>(); };
    // A waits one frame in enter and one in post, so three frames are enough to finish. A's exit
    // then waits once more in the next transition, well within the five frames below.
    Frames(3);
    auto outer = machine->TryGoToStateAsync<StateC>();
    Frames(5);
    ASSERT_TRUE(outer.IsCompleted());
    // True means that the request for C was carried out, even though the nested one has already
    // made B the current state.
    EXPECT_TRUE(outer.Result());
    EXPECT_EQ(machine->CurrentState(), b.get());
    EXPECT_EQ(journal.back(), "C.post");  // the outer post-enter finishes after the nested transition
}

TEST_F(StateMachineTest, AFailingEnterKeepsTheOldStateAndTheNextRequestStartsWithItsExitAgain) {
    machine->GoToStateAsync<StateA>().Result();
    b->failEnter = true;
    auto failed = machine->GoToStateAsync<StateB>();
    EXPECT_THROW(failed.Result(), eng::Error);
    // A's exit has already run, but A stays current because B's enter threw. The next request
    // therefore exits A a second time; the journal is cleared first so that its front entry can be
    // none but that second exit.
    EXPECT_EQ(machine->CurrentState(), a.get());
    EXPECT_FALSE(machine->InTransition());
    journal.clear();
    EXPECT_TRUE(machine->TryGoToStateAsync<StateC>().Result());
    EXPECT_EQ(journal.front(), "A.exit");
}

TEST_F(StateMachineTest, RegistrationAndLookupErrors) {
    auto again = std::make_shared<StateA>(&journal, "A2");
    try {
        machine->RegisterState(again);
        FAIL() << "a second registration must raise";
    } catch (const eng::Error& e) {
        EXPECT_STREQ(e.what(), "Already contains handler for state StateA");
    }
    EXPECT_TRUE(again->injected);  // injected before the duplicate check
    AsyncStateMachine bare;
    // The Try form answers false for a busy machine, but a state with no handler still faults the
    // task. The failed lookup must also leave the machine free for the next request.
    auto missing = bare.TryGoToStateAsync<StateA>();
    try {
        missing.Result();
        FAIL();
    } catch (const eng::Error& e) {
        EXPECT_STREQ(e.what(), "Can't find state handler for StateA");
    }
    EXPECT_FALSE(bare.InTransition());
}

}  // namespace
}  // namespace lv
