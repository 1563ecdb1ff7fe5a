#pragma once
// Stands for the game's level loader until level loading lands: the component that the persistent
// app root carries in the "Start" scene, so the scene already holds it and the loading screen can
// take it from the root's object. Loading scenario scenes out of the "scenarios" bundle comes with
// it; until then it is the framework's level loader.

#include "framework/Common/Cutscene/LevelLoader.h"

class Vor_LevelLoader : public Qor::Common::LevelLoader {};
