#pragma once
// The game's movie-link component: the framework's, unchanged.

#include "engine/assets/TypeBuilder.h"
#include "framework/Common/Cutscene/LevelLoader.h"

class Vor_StandaloneMovieLinks : public Qor::Common::StandaloneMovieLinks {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_StandaloneMovieLinks>&) {}
};
