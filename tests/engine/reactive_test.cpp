/*
 * Checks the promises that subjects and subscriptions make about order, lifetime and re-entrance.
 * Handlers append to local lists or counters and the tests compare those after OnNext, so delivery
 * has to be synchronous. Inner scopes are used to end a subscription or its owner at a known
 * moment.
 */
#include <gtest/gtest.h>

#include "engine/reactive/observable.h"

namespace eng {
namespace {

TEST(SubjectTest, SubscribersRunInOrderAndEndWithTheirSubscription) {
    Subject<int> subject;
    std::vector<std::string> calls;
    auto a = subject.Subscribe([&](const int& v) { calls.push_back("a" + std::to_string(v)); });
    {
        auto b = subject.Subscribe([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
        subject.OnNext(1);
    }
    // The inner block has closed and b's subscription ended with it, so 2 reaches a alone.
    subject.OnNext(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(SubjectTest, ASubscriberMayUnsubscribeOthersOrDestroyTheSubjectInsideTheEvent) {
    auto subject = std::make_unique<Subject<>>();
    int later = 0;
    Subscription second;
    Subscription first = subject->Subscribe([&] {
        second.Dispose();
        subject.reset();
    });
    // The first handler captured this variable by reference, so it disposes the subscription
    // assigned here, before the event gets to it.
    second = subject->Subscribe([&] { ++later; });
    subject->OnNext();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(subject, nullptr);
    first.Dispose();  // after the subject is gone: nothing happens
}

TEST(SubjectTest, ASubscriberAddedDuringAnEventHearsOnlyLaterOnes) {
    Subject<int> subject;
    std::vector<int> heard;
    std::vector<Subscription> extra;
    auto outer = subject.Subscribe([&](const int& v) {
        if (extra.empty()) {
            // Keeping the subscription outside the handler lets it outlive the event; the
            // emptiness check stops the second event from subscribing again.
            extra.push_back(subject.Subscribe([&](const int& w) { heard.push_back(w); }));
        }
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST(ReactivePropertyTest, PushesTheCurrentValueAndOnlyRealChanges) {
    ReactiveProperty<int> property(3);
    std::vector<int> seen;
    auto subscription = property.Subscribe([&](const int& v) { seen.push_back(v); });
    // Subscribing already pushed 3, and setting an equal value pushes nothing.
    property.SetValue(3);
    property.SetValue(4);
    property.SetValue(4);
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST(DisposableOwnerTest, OwnedSubscriptionsEndWithTheOwner) {
    Subject<> subject;
    int calls = 0;
    {
        DisposableOwner owner;
        // Without an owner this temporary subscription would end with the statement.
        subject.Subscribe([&] { ++calls; }).AddTo(owner);
        subject.OnNext();
    }
    subject.OnNext();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(MergedObservableTest, HearsEverySource) {
    Subject<int> a;
    Subject<int> b;
    MergedObservable<int> merged({&a, &b});
    std::vector<int> seen;
    {
        auto subscription = merged.Subscribe([&](const int& v) { seen.push_back(v); });
        a.OnNext(1);
        b.OnNext(2);
    }
    a.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace eng
