/*
 * Checks the dependency container: how services are registered, built on request, injected, shared
 * with child scopes, started and disposed. Many of the services write to a journal when such a
 * thing happens to them, so a test proves an order of events by comparing the whole journal. A
 * ContainerBuilder collects registrations and Build turns them into a scope. Existing objects are
 * injected during Build, registered types are built when first asked for, and entry points wait
 * for StartEntryPoints.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"

namespace eng {
namespace {

using Journal = std::vector<std::string>;

/// The message of what `action` raises as `E`, or a note that it raised nothing.
template <class E = ResolveError, class F>
std::string MessageOf(F&& action) {
    // An exception of another type passes through and fails the test, so a use of this checks the
    // type as well as the text.
    try {
        action();
    } catch (const E& error) {
        return error.what();
    }
    return "(nothing raised)";
}

class IReader {
public:
    // The virtual destructor makes this empty interface polymorphic, which the tests need to cast
    // it back to Store with dynamic_cast.
    virtual ~IReader() = default;
};
class IWriter {
public:
    virtual ~IWriter() = default;
};
class INamed {
public:
    virtual ~INamed() = default;
    [[nodiscard]] virtual std::string Name() const = 0;
};

/// Notes its construction and injection; asks for an `INamed` when told to.
class Store final : public IReader, public IWriter, public INamed {
public:
    Store(Journal* journal, std::string name, bool wantsName = false)
        : _journal(journal), _name(std::move(name)), _wantsName(wantsName) {
        // The journal is used without a null check, so a Store given a null one, as in
        // RegisterHandlers, can be registered but must not be resolved.
        _journal->push_back(_name);
    }
    void Inject(Injector& injector) {
        if (_wantsName) {
            injector.Get(_named);
        }
    }
    [[nodiscard]] std::string Name() const override { return _name; }
    // Needs `wantsName`, as the handle is otherwise left unset. Reading it raises DestroyedError
    // once the scope of the named service is gone.
    [[nodiscard]] std::string NamedName() const { return _named->Name(); }

private:
    Journal* _journal;
    std::string _name;
    bool _wantsName;
    // Written with `eng::` because inside this class the plain name Inject means the member
    // function.
    eng::Inject<INamed> _named;
};

class ContainerTest : public ::testing::Test {
protected:
    // Declared before the engine and so destroyed after it, as components in the engine hold
    // pointers to it.
    Journal journal;
    VirtualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Scene> scene;

    void SetUp() override {
        auto owned = std::make_unique<VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<Engine>(std::move(owned));
        scene = engine->GetWorld().CreateScene("test");
    }
    void Frame() {
        clock->Advance(1.0 / 60);
        engine->RunFrame();
    }
    std::shared_ptr<GameObject> Make(const std::string& name, GameObject* parent = nullptr) {
        return engine->GetWorld().CreateObject(name, *scene, parent);
    }
};

TEST_F(ContainerTest, ASingletonIsBuiltOnFirstRequestAndIsOneObjectUnderEveryInterface) {
    ContainerBuilder builder(nullptr);
    builder.Register<Store>(&journal, "store").As<IReader, IWriter>();
    builder.Register<Store>(&journal, "self").AsSelf();
    auto scope = builder.Build();
    EXPECT_TRUE(journal.empty());

    auto reader = scope->Resolve<IReader>();
    auto writer = scope->Resolve<IWriter>();
    EXPECT_EQ(dynamic_cast<Store*>(reader.get()), dynamic_cast<Store*>(writer.get()));
    EXPECT_EQ(dynamic_cast<Store*>(reader.get())->Name(), "store");
    // Two registrations of one type are two singletons; Store itself is answered by the one
    // registered with AsSelf.
    EXPECT_EQ(scope->Resolve<Store>()->Name(), "self");
    EXPECT_EQ(journal, (Journal{"store", "self"}));
    EXPECT_EQ(scope->TryResolve<INamed>(), nullptr);  // answers only to what was named
    EXPECT_EQ(MessageOf([&] { (void)scope->Resolve<INamed>(); }), "Can't resolve eng::(anonymous namespace)::INamed");
}

TEST_F(ContainerTest, SingletonsAreBuiltInTheOrderTheyAreAskedForAndFieldCyclesMeetOneObject) {
    // "first" injects an INamed, which is "second"; "second" injects INamed too, which is itself.
    ContainerBuilder builder(nullptr);
    builder.Register<Store>(&journal, "first", true).As<IReader>();
    builder.Register<Store>(&journal, "second", true).As<INamed>();
    builder.Register<Store>(&journal, "third").As<IWriter>();
    auto scope = builder.Build();

    (void)scope->Resolve<IWriter>();
    auto first = scope->Resolve<IReader>();
    // "third" is asked for first and so is built first, though registered last. "first" is
    // constructed before it is injected, and its injection builds "second". "second" then asks for
    // INamed, which is itself; that works because an object can be found before its injection has
    // finished.
    EXPECT_EQ(journal, (Journal{"third", "first", "second"}));
    EXPECT_EQ(dynamic_cast<Store&>(*first).NamedName(), "second");
    EXPECT_EQ(dynamic_cast<Store&>(*scope->Resolve<INamed>()).NamedName(), "second");
    EXPECT_EQ(journal.size(), 3U);
}

// The 13 save handlers of the game, registered among other services, each under its own interface too.
class ISaveReloadHandler {
public:
    virtual ~ISaveReloadHandler() = default;
    [[nodiscard]] virtual int Id() const = 0;
};
template <int N>
class IOwnService {
public:
    virtual ~IOwnService() = default;
};
template <int N>
class Handler final : public ISaveReloadHandler, public IOwnService<N> {
public:
    [[nodiscard]] int Id() const override { return N; }
};

// The fold over the comma operator runs left to right, so handlers are registered in the order of
// `Ns`. Each is followed by an IReader that ResolveAll must pass over; the test doesn't resolve
// these Stores, so their null journal is not touched.
template <int... Ns>
void RegisterHandlers(ContainerBuilder& builder) {
    ((builder.Register<Handler<Ns>>().template As<IOwnService<Ns>, ISaveReloadHandler>(),
      builder.Register<Store>(nullptr, "unrelated").template As<IReader>()),
     ...);
}

std::vector<int> Ids(const std::vector<std::shared_ptr<ISaveReloadHandler>>& handlers) {
    std::vector<int> ids;
    for (const auto& handler : handlers) {
        ids.push_back(handler->Id());
    }
    return ids;
}

TEST_F(ContainerTest, ResolveAllGivesEveryRegistrationInRegistrationOrderRootFirst) {
    ContainerBuilder builder(nullptr);
    RegisterHandlers<12, 3, 7, 1, 9, 4, 11, 2, 8, 5, 13, 6, 10>(builder);
    auto root = builder.Build();

    auto handlers = root->ResolveAll<ISaveReloadHandler>();
    EXPECT_EQ(Ids(handlers), (std::vector<int>{12, 3, 7, 1, 9, 4, 11, 2, 8, 5, 13, 6, 10}));
    // ResolveAll and Resolve hand out the same singletons: 7 is third in the list, so handlers[2]
    // must be the object that IOwnService<7> gives.
    EXPECT_EQ(dynamic_cast<IOwnService<7>*>(handlers[2].get()), root->Resolve<IOwnService<7>>().get());
    EXPECT_TRUE(root->ResolveAll<INamed>().empty());

    // A child adds its own after the root's; a single request takes the nearest, latest one.
    ContainerBuilder childBuilder(root);
    childBuilder.Register<Handler<20>>().As<ISaveReloadHandler>();
    childBuilder.Register<Handler<21>>().As<ISaveReloadHandler>();
    auto child = childBuilder.Build();
    auto all = child->ResolveAll<ISaveReloadHandler>();
    EXPECT_EQ(Ids(all), (std::vector<int>{12, 3, 7, 1, 9, 4, 11, 2, 8, 5, 13, 6, 10, 20, 21}));
    EXPECT_EQ(all[0], handlers[0]);
    // 21 was registered last in the child. The root doesn't see the child's registrations, so it
    // still gives its own last one, 10.
    EXPECT_EQ(child->Resolve<ISaveReloadHandler>()->Id(), 21);
    EXPECT_EQ(root->Resolve<ISaveReloadHandler>()->Id(), 10);

    // Handles, as a service's Inject gets them.
    std::vector<eng::Inject<ISaveReloadHandler>> fields;
    Injector(*child).GetAll(fields);
    ASSERT_EQ(fields.size(), 15U);
    EXPECT_EQ(fields[14]->Id(), 21);
}

/// Like the application's state service: given the scope's resolver and a value at registration.
class IStateService {
public:
    virtual ~IStateService() = default;
};
class StateService final : public IStateService {
public:
    StateService(eng::Inject<Container> resolver, int states) : _resolver(std::move(resolver)), _states(states) {}
    eng::Inject<Container> _resolver;
    int _states;
};

TEST_F(ContainerTest, AChildResolvesFromItsParentAndItsOwnRegistrationsShadowThem) {
    ContainerBuilder rootBuilder(nullptr);
    rootBuilder.RegisterInstance(std::make_shared<Store>(&journal, "root name")).As<INamed>();
    rootBuilder.Register<Store>(&journal, "root reader", true).As<IReader>();
    // Resolved<Container>{} marks an argument the container looks up when it builds the service,
    // while 18 is handed over as it is.
    rootBuilder.Register<StateService>(Resolved<Container>{}, 18).As<IStateService>();
    auto root = rootBuilder.Build();

    auto makeScene = [&](const std::string& name) {
        ContainerBuilder builder(root);
        builder.RegisterInstance(std::make_shared<Store>(&journal, name)).As<INamed>();
        builder.Register<Store>(&journal, name + " manager").As<IWriter>();
        return builder.Build();
    };
    auto level = makeScene("level");
    auto editor = makeScene("editor");
    // The Stores passed as instances were constructed by the test and have already noted their
    // names, so the journal is emptied to hold just what the container builds.
    journal.clear();

    EXPECT_EQ(level->Resolve<INamed>()->Name(), "level");
    EXPECT_EQ(root->Resolve<INamed>()->Name(), "root name");
    // The root's singleton is built by the root, from the root's registrations, and shared by every child.
    auto reader = level->Resolve<IReader>();
    // With "level" here instead, the shared reader would depend on which child happened to ask
    // first.
    EXPECT_EQ(dynamic_cast<Store&>(*reader).NamedName(), "root name");
    EXPECT_EQ(editor->Resolve<IReader>(), reader);
    // Each child has singletons of its own.
    EXPECT_NE(level->Resolve<IWriter>(), editor->Resolve<IWriter>());
    EXPECT_EQ(journal, (Journal{"root reader", "level manager", "editor manager"}));
    EXPECT_EQ(level->TryResolve<IWriter>(), level->Resolve<IWriter>());
    EXPECT_EQ(root->TryResolve<IWriter>(), nullptr);

    // Constructor arguments: a value and the resolver of the scope that owns the service, even when a child asks.
    auto states = std::dynamic_pointer_cast<StateService>(editor->Resolve<IStateService>());
    EXPECT_EQ(states->_states, 18);
    EXPECT_EQ(states->_resolver.Lock(), root);
    EXPECT_EQ(editor->Resolve<Container>(), editor);
    EXPECT_EQ(editor->Parent(), root);
    EXPECT_FALSE(root->HasParent());
}

TEST_F(ContainerTest, AParentOverrideAppliesToScopesCreatedWhileItIsHeld) {
    auto root = ContainerBuilder(nullptr).Build();
    EXPECT_FALSE(ContainerBuilder().HasParent());

    // `override` is an ordinary variable name here; the word is special only in declarations of
    // classes and member functions. Until the handle is disposed, a ContainerBuilder made without
    // arguments takes `root` as its parent.
    auto override = root->OverrideParent();
    ContainerBuilder sceneBuilder;
    EXPECT_EQ(sceneBuilder.Parent(), root);
    auto scene = sceneBuilder.Build();
    EXPECT_EQ(scene->Parent(), root);
    EXPECT_FALSE(ContainerBuilder(nullptr).HasParent());  // an explicit root

    // A newer override wins until it ends; then the older one is back.
    auto standAlone = ContainerBuilder(nullptr).Build();
    auto inner = standAlone->OverrideParent();
    EXPECT_EQ(ContainerBuilder().Parent(), standAlone);
    inner.Dispose();
    EXPECT_EQ(ContainerBuilder().Parent(), root);

    override.Dispose();
    EXPECT_FALSE(ContainerBuilder().HasParent());
    EXPECT_EQ(scene->Parent(), root);  // a scope keeps the parent it was built with

    // Disposing the scope ends its override as well; ending the handle afterwards does nothing.
    auto late = standAlone->OverrideParent();
    standAlone->Dispose();
    EXPECT_FALSE(ContainerBuilder().HasParent());
    late.Dispose();
    EXPECT_THROW((void)standAlone->OverrideParent(), Error);
}

/// A scene component that needs a service, registered as an existing object.
class IMusic {
public:
    virtual ~IMusic() = default;
};
class MusicPlayer final : public Component, public IMusic {
public:
    explicit MusicPlayer(Journal* journal, std::string name = "music") : _journal(journal), _name(std::move(name)) {}
    eng::Inject<IReader> _reader;

private:
    // Overrides a virtual function of Component, so a call through the base reaches it although it
    // is private here. The note comes before Get and so precedes that of a reader built on demand.
    void Inject(Injector& injector) override {
        _journal->push_back(_name + ".Inject");
        injector.Get(_reader);
    }
    Journal* _journal;
    std::string _name;
};
/// An asset: managed, injectable.
class Palette final : public Managed {
public:
    explicit Palette(Journal* journal) : _journal(journal) {}
    void Inject(Injector& /*injector*/) { _journal->push_back("palette.Inject"); }

private:
    Journal* _journal;
};
/// A plain catalogue: injectable, but registered not to be.
class Catalogue final {
public:
    explicit Catalogue(Journal* journal) : _journal(journal) {}
    void Inject(Injector& /*injector*/) { _journal->push_back("catalogue.Inject"); }

private:
    Journal* _journal;
};

TEST_F(ContainerTest, ExistingObjectsAreInjectedAtBuildAndPlainInstancesAreNot) {
    auto object = Make("Music");
    auto music = object->AddComponent<MusicPlayer>(&journal);
    auto palette = std::make_shared<Palette>(&journal);

    ContainerBuilder builder(nullptr);
    builder.RegisterExisting(music).As<IMusic>();
    builder.RegisterInstance(std::make_shared<Catalogue>(&journal));
    builder.RegisterExisting(palette);
    builder.Register<Store>(&journal, "reader").As<IReader>();
    auto scope = builder.Build();

    // Build injects the objects given to RegisterExisting in order of registration. Music's
    // injection builds the reader on the way, so "reader" stands between the two, and the
    // catalogue is missing because RegisterInstance leaves its object uninjected.
    EXPECT_EQ(journal, (Journal{"music.Inject", "reader", "palette.Inject"}));
    EXPECT_EQ(music->_reader.Lock(), scope->Resolve<IReader>());
    EXPECT_EQ(scope->Resolve<MusicPlayer>().get(), music.Get());
    EXPECT_EQ(dynamic_cast<MusicPlayer*>(scope->Resolve<IMusic>().get()), music.Get());
    EXPECT_EQ(scope->Resolve<Palette>(), palette);
    EXPECT_NE(scope->Resolve<Catalogue>(), nullptr);

    // The scope doesn't keep a scene object: once it is destroyed, asking for it raises.
    eng::Inject<IMusic> handle;
    Injector(*scope).Get(handle);
    engine->GetWorld().Destroy(*object);
    // A frame is run so that the destruction has taken effect before the handle is checked.
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_THROW((void)scope->Resolve<IMusic>(), DestroyedError);
    EXPECT_THROW((void)handle.Lock(), DestroyedError);
}

TEST_F(ContainerTest, AnExistingObjectThatCannotBeInjectedFailsTheBuild) {
    auto music = Make("Music")->AddComponent<MusicPlayer>(&journal);
    ContainerBuilder builder(nullptr);
    builder.RegisterExisting(music);
    // No IReader is registered. The message names it first and then the object that asked, and it
    // comes from Build itself because existing objects are injected there.
    EXPECT_EQ(MessageOf([&] { (void)builder.Build(); }),
              "Can't resolve eng::(anonymous namespace)::IReader, needed by eng::(anonymous namespace)::MusicPlayer");
    EXPECT_THROW((void)builder.Build(), Error);  // once per builder
}

/// Entry points note when they are made and started.
class AsyncEntry final : public IAsyncStartable {
public:
    explicit AsyncEntry(Journal* journal) : _journal(journal) { _journal->push_back("async.ctor"); }
    Task<> StartAsync(CancellationToken cancellation) override {
        _journal->push_back("async.Start");
        try {
            // Far longer than the few frames the test runs, so the wait ends through the token
            // when the scope is disposed. Catching the exception lets the coroutine go on to the
            // steps after it.
            co_await Delay(1000, TimeMode::Scaled, cancellation);
        } catch (const OperationCanceled&) {
            _journal->push_back("async.cancelled");
        }
        co_await NextFrame();  // not tied to the scope: runs on after it
        // Reads a member after the scope was disposed, so the entry has to be kept alive until its
        // start has finished.
        _journal->push_back("async.after");
    }

private:
    Journal* _journal;
};
class SyncEntry final : public IStartable {
public:
    SyncEntry(Journal* journal, bool fails) : _journal(journal), _fails(fails) { _journal->push_back("sync.ctor"); }
    void Inject(Injector& injector) {
        _journal->push_back("sync.Inject");
        injector.Get(_reader);
    }
    void Start() override {
        _journal->push_back("sync.Start");
        if (_fails) {
            throw Error("no start");
        }
    }

private:
    Journal* _journal;
    bool _fails;
    eng::Inject<IReader> _reader;
};
class FailingEntry final : public IAsyncStartable {
public:
    Task<> StartAsync(CancellationToken /*cancellation*/) override {
        // Waits a frame so that the error is raised after StartEntryPoints has returned, when no
        // caller is left to catch it.
        co_await NextFrame();
        throw Error("boom");
    }
};

TEST_F(ContainerTest, EntryPointsStartAfterTheBuildInRegistrationOrderAndStopWithTheScope) {
    auto music = Make("Music")->AddComponent<MusicPlayer>(&journal);
    ContainerBuilder builder(nullptr);
    builder.RegisterEntryPoint<AsyncEntry>(&journal);
    builder.Register<Store>(&journal, "reader").As<IReader>();
    builder.RegisterEntryPoint<SyncEntry>(&journal, false);
    builder.RegisterExisting(music);
    auto scope = builder.Build();
    // Injecting the existing component built the reader, but neither entry point has been
    // constructed yet.
    EXPECT_EQ(journal, (Journal{"music.Inject", "reader"}));

    journal.clear();
    scope->StartEntryPoints();
    // An entry is constructed, injected and started before the next one is constructed, and
    // AsyncEntry runs up to its first wait within the call. "reader" is missing because Build
    // already made it.
    EXPECT_EQ(journal, (Journal{"async.ctor", "async.Start", "sync.ctor", "sync.Inject", "sync.Start"}));
    EXPECT_THROW(scope->StartEntryPoints(), Error);

    journal.clear();
    Frame();
    EXPECT_TRUE(journal.empty());
    scope->Dispose();
    // Disposal cancels the token, and the coroutine catches that within the Dispose call;
    // "async.after" needs one more frame.
    EXPECT_EQ(journal, (Journal{"async.cancelled"}));
    Frame();
    EXPECT_EQ(journal.back(), "async.after");
}

TEST_F(ContainerTest, AFailingStartStopsTheLaterEntryPointsAndAFailedAsyncStartIsReported) {
    LogCapture log;
    ContainerBuilder builder(nullptr);
    builder.Register<Store>(&journal, "reader").As<IReader>();
    builder.RegisterEntryPoint<FailingEntry>();
    builder.RegisterEntryPoint<SyncEntry>(&journal, true);
    builder.RegisterEntryPoint<AsyncEntry>(&journal);
    auto scope = builder.Build();
    EXPECT_EQ(MessageOf<Error>([&] { scope->StartEntryPoints(); }), "no start");
    // SyncEntry raises in Start, and "async.ctor" is absent: the entry after it isn't even
    // constructed. The reader appears here, unlike in the test above, because the injection of
    // SyncEntry is the first to ask for it.
    EXPECT_EQ(journal, (Journal{"sync.ctor", "sync.Inject", "reader", "sync.Start"}));

    Frame();
    Frame();
    EXPECT_TRUE(log.Contains("Task failed: boom", LogLevel::Error));
    // The synchronous error went to the caller, so just the one from FailingEntry is counted.
    EXPECT_EQ(engine->ErrorCount(), 1);
}

/// A disposable service that injects another one of its kind: a cycle through fields.
class IPeer {
public:
    virtual ~IPeer() = default;
};
template <int N>
class IPeerOf {
public:
    virtual ~IPeerOf() = default;
};
// Peer<1, 2> and Peer<2, 1> inject each other, and Peer<3, 3> injects itself. Separate IPeerOf<N>
// types let a peer be asked for by number. The destructor's note, such as "3.~", shows when a
// cycle is really freed.
template <int N, int Other>
class Peer final : public IPeer, public IPeerOf<N>, public IDisposable {
public:
    explicit Peer(Journal* journal) : _journal(journal) {}
    ~Peer() override { _journal->push_back(fmt::format("{}.~", N)); }
    void Inject(Injector& injector) { injector.Get(_other); }
    void Dispose() override {
        _journal->push_back(fmt::format("{}.Dispose", N));
        // Number 1 is the oldest and so is disposed last; its error must not keep the destructors
        // from running.
        if (N == 1) {
            throw Error("dispose failed");
        }
    }
    eng::Inject<IPeerOf<Other>> _other;

private:
    Journal* _journal;
};

TEST_F(ContainerTest, DisposingAScopeDisposesItsSingletonsNewestFirstAndFreesFieldCycles) {
    auto existing = std::make_shared<Peer<9, 9>>(&journal);
    ContainerBuilder builder(nullptr);
    builder.Register<Peer<1, 2>>(&journal).As<IPeerOf<1>, IPeer>();
    builder.Register<Peer<2, 1>>(&journal).As<IPeerOf<2>>();
    builder.Register<Store>(&journal, "plain").As<IReader>();
    builder.Register<Peer<3, 3>>(&journal).As<IPeerOf<3>>();
    builder.RegisterExisting(existing).As<IPeerOf<9>>();  // not the scope's to dispose
    auto scope = builder.Build();

    auto one = scope->ResolveHandle<IPeerOf<1>>();  // makes 1, whose injection makes 2
    auto reader = scope->ResolveHandle<IReader>();
    auto three = scope->ResolveHandle<IPeerOf<3>>();
    // The reference outlives the temporary pointer because the scope still owns the object.
    auto& two = dynamic_cast<Peer<2, 1>&>(*scope->Resolve<IPeerOf<2>>());
    EXPECT_EQ(two._other.Get(), one.Get());
    // One count is the test's own pointer and one the container's. The handle in `_other`, which
    // refers to the object itself, adds none; if it did, the cycle would keep the object alive.
    EXPECT_EQ(existing.use_count(), 2);
    journal.clear();

    // Every singleton is disposed although one Dispose raises; the first error comes out at the end.
    EXPECT_EQ(MessageOf<Error>([&] { scope->Dispose(); }), "dispose failed");
    // 1 was made first, then 2 by its injection, then "plain" and 3. The Dispose calls all come
    // first, newest first, and the destructors follow in the same order. "plain" is not disposable
    // and writes nothing when destroyed.
    EXPECT_EQ(journal, (Journal{"3.Dispose", "2.Dispose", "1.Dispose", "3.~", "2.~", "1.~"}));
    EXPECT_FALSE(one);
    EXPECT_FALSE(reader);
    EXPECT_FALSE(three);
    EXPECT_EQ(MessageOf<DestroyedError>([&] { (void)one.Lock(); }),
              TypeName<IPeerOf<1>>() + " is gone: its scope was disposed or its object destroyed");
    EXPECT_EQ(MessageOf([&] { (void)scope->Resolve<IReader>(); }),
              "Can't resolve eng::(anonymous namespace)::IReader: the scope was disposed");
    scope->Dispose();  // once only
    EXPECT_EQ(journal.size(), 6U);
    EXPECT_EQ(existing.use_count(), 1);  // the scope let go of it too
}

TEST_F(ContainerTest, AChildThatOutlivesItsParentGetsErrorsForWhatItTookFromIt) {
    ContainerBuilder rootBuilder(nullptr);
    rootBuilder.Register<Store>(&journal, "root").As<INamed>();
    auto root = rootBuilder.Build();
    ContainerBuilder childBuilder(root);
    childBuilder.Register<Store>(&journal, "child", true).As<IReader>();
    auto child = childBuilder.Build();
    auto grandchild = ContainerBuilder(child).Build();

    grandchild->Dispose();  // a child going first changes nothing above it
    auto reader = child->ResolveHandle<IReader>();
    EXPECT_EQ(dynamic_cast<Store&>(*reader).NamedName(), "root");

    root.reset();  // the last owner lets go: disposed
    // HasParent tells that the scope was built with a parent, Parent whether that one still
    // exists; together they set an orphan apart from a root.
    EXPECT_TRUE(child->HasParent());
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_TRUE(reader);  // the child's own service lives on
    EXPECT_THROW((void)dynamic_cast<Store&>(*reader).NamedName(), DestroyedError);
    EXPECT_EQ(MessageOf([&] { (void)child->Resolve<INamed>(); }),
              "Can't resolve eng::(anonymous namespace)::INamed: the parent scope was disposed");
    // TryResolve gives null for a type nobody registered, but here the parent can no longer be
    // asked, so it raises instead of passing that off as absent.
    EXPECT_THROW((void)child->TryResolve<IWriter>(), ResolveError);
    EXPECT_THROW((void)ContainerBuilder(grandchild).Build(), Error);
}

/// Constructor cycles: each asks for the other (or for itself) as a constructor argument.
class Hen;
class Egg final {
public:
    // Takes a handle to a type that is only declared at this point; Hen is defined further down,
    // which lets the two classes name each other.
    explicit Egg(eng::Inject<Hen> hen) : _hen(std::move(hen)) {}
    eng::Inject<Hen> _hen;
};
class Hen final {
public:
    explicit Hen(eng::Inject<Egg> egg) : _egg(std::move(egg)) {}
    eng::Inject<Egg> _egg;
};
class ISaveService {
public:
    virtual ~ISaveService() = default;
};
/// Asks in its injection for a service nobody registered, noting each try.
class Screen final {
public:
    explicit Screen(Journal* journal) : _journal(journal) {}
    void Inject(Injector& injector) {
        // Noted before Get raises, so the journal counts the attempts.
        _journal->push_back("screen.Inject");
        injector.Get(_save);
    }

private:
    Journal* _journal;
    eng::Inject<ISaveService> _save;
};
class Menu final {
public:
    explicit Menu(eng::Inject<Screen> screen) : _screen(std::move(screen)) {}

private:
    eng::Inject<Screen> _screen;
};

TEST_F(ContainerTest, ErrorsNameTheMissingTypeWhoNeededItAndConstructorCycles) {
    ContainerBuilder builder(nullptr);
    builder.Register<Egg>(Resolved<Hen>{});
    builder.Register<Hen>(Resolved<Egg>{});
    builder.Register<Screen>(&journal);
    builder.Register<Menu>(Resolved<Screen>{});
    // Build succeeds despite the cycle and the missing service, as neither shows until something
    // is asked for.
    auto scope = builder.Build();

    const std::string egg = TypeName<Egg>();
    const std::string hen = TypeName<Hen>();
    EXPECT_EQ(egg, "eng::(anonymous namespace)::Egg");
    // Constructor arguments are needed before the object exists, so this cycle can't be closed the
    // way field cycles are. It is reported with the whole path from Egg back to Egg.
    const std::string cycle =
        "Can't resolve " + egg + ": its construction asks for itself (" + egg + " -> " + hen + " -> " + egg + ")";
    EXPECT_EQ(MessageOf([&] { (void)scope->Resolve<Egg>(); }), cycle);
    EXPECT_EQ(MessageOf([&] { (void)scope->Resolve<Egg>(); }), cycle);  // the failure left nothing behind

    const std::string missing = "Can't resolve " + TypeName<ISaveService>() + ", needed by " + TypeName<Screen>();
    // The chain grows outwards: ISaveService is missing, Screen needed it, and Menu needed Screen.
    EXPECT_EQ(MessageOf([&] { (void)scope->Resolve<Menu>(); }), missing + ", needed by " + TypeName<Menu>());
    // A service whose injection failed is not handed out half done: the next request builds it afresh.
    EXPECT_EQ(MessageOf([&] { (void)scope->Resolve<Screen>(); }), missing);
    // One note comes from the request for Menu, the other from that for Screen itself.
    EXPECT_EQ(journal, (Journal{"screen.Inject", "screen.Inject"}));

    eng::Inject<Screen> never;
    EXPECT_FALSE(never.IsSet());
    // A handle that was never set has its own message, apart from the "is gone" of one whose
    // target was lost.
    EXPECT_EQ(MessageOf<DestroyedError>([&] { (void)never.Lock(); }), TypeName<Screen>() + " was not injected");
}

TEST_F(ContainerTest, InjectingAHierarchyReachesEveryComponentActiveOrNotInHierarchyOrder) {
    auto root = Make("Root");
    auto hidden = Make("Hidden", root.get());
    auto inner = Make("Inner", hidden.get());
    auto shown = Make("Shown", root.get());
    // The braces evaluate left to right, so components are added in the order listed. players[3]
    // is the one on Inner, disabled below, and players[4] the one on Shown.
    std::vector<Ref<MusicPlayer>> players{
        root->AddComponent<MusicPlayer>(&journal, "root1"), root->AddComponent<MusicPlayer>(&journal, "root2"),
        hidden->AddComponent<MusicPlayer>(&journal, "hidden"), inner->AddComponent<MusicPlayer>(&journal, "inner"),
        shown->AddComponent<MusicPlayer>(&journal, "shown")};
    hidden->SetActive(false);
    players[3]->SetEnabled(false);

    ContainerBuilder builder(nullptr);
    builder.Register<Store>(&journal, "reader").As<IReader>();
    auto scope = builder.Build();
    scope->InjectHierarchy(*root);
    // The walk goes depth first: a parent before its children, and Inner, below Hidden, before
    // Shown. The inactive object and the disabled component are injected too, and the reader is
    // built once, by the first player that needs it.
    EXPECT_EQ(journal,
              (Journal{"root1.Inject", "reader", "root2.Inject", "hidden.Inject", "inner.Inject", "shown.Inject"}));
    for (auto& player : players) {
        EXPECT_TRUE(player->_reader);
    }
    scope->Inject(*players[4]);  // one object on its own
    EXPECT_EQ(journal.back(), "shown.Inject");
}

}  // namespace
}  // namespace eng
