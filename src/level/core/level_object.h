#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace lv {

/// The base of every object a level context discovers when it initialises: followers of the game, the cat,
/// collectible items. It adds nothing of its own.
class LevelObject : public eng::Component {};

/// A level object that follows the game.
class IGameEventsHandler {
public:
    virtual ~IGameEventsHandler() = default;
    /// Once, when the level context has set the scene up, before the first game.
    virtual void OnGameInitialize() = 0;
    /// Play starts: the stroke is finished and the line body falls.
    virtual void OnGameStart() = 0;
    virtual void OnGameFinish(bool victory) = 0;
    /// Back to the layout before play.
    virtual void OnGameRestart() = 0;
};

/// Broadcasts the game's lifecycle to the level objects of one scene, synchronously, in registration order. The
/// list must not change while a broadcast walks it; an error of a handler stops the broadcast and reaches its caller.
class IGameEventHandlerManager {
public:
    virtual ~IGameEventHandlerManager() = default;
    virtual void RegisterHandler(eng::Ref<IGameEventsHandler> handler) = 0;
    /// Removes its first registration, if any.
    virtual void UnregisterHandler(const eng::Ref<IGameEventsHandler>& handler) = 0;
    virtual void GameInitialize() = 0;
    virtual void GameStart() = 0;
    virtual void GameFinish(bool isWon) = 0;
    virtual void Restart() = 0;
};

}  // namespace lv
