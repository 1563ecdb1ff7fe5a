#pragma once
// LevelLoader: loads scenes singly or additively through routines, and tells whether a load is
// under way (one shared flag: any load that ends clears it).

#include <functional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Common {

class LevelLoader : public SingletonBehaviour<LevelLoader> {
public:
    using SceneLoadFinishedDelegate = std::function<void()>;

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>&) {}

    static bool IsLoadingLevel() { return s_isLoadingLevel; }

    /// Waits 0.5 s, then loads `levelToLoad` in single mode; `callbackFinished` may be empty.
    /// `showTransition` is kept for the game's callers; it changes nothing here.
    engine::Routine CoroutineLoadScene(std::string levelToLoad, bool showTransition, SceneLoadFinishedDelegate callbackFinished);
    engine::Routine CoroutineAdditiveLoadScene(std::string levelToLoad);

protected:
    void Initialize() override {}

private:
    inline static bool s_isLoadingLevel = false;
};

/// The base of the game's movie-link component.
class StandaloneMovieLinks : public engine::Behaviour {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>&) {}
};

}  // namespace Qor::Common
