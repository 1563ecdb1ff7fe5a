#pragma once
// Vor_GamePhaseTransition: the banner played on a phase change. It slides in with the party's
// portraits, stays 2 seconds, and tints the HUD for the phase current at that moment as it fades
// out. The portraits are made once a session exists.

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Tweens.h"
#include "framework/Common/UISimpleTable.h"

class Vor_GamePhaseTransition : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_GamePhaseTransition>& t);

    static constexpr float kHoldSeconds = 2.0f;

    void BeginInvestigatorPhase();
    void BeginMythosPhase();

    /// The template of one portrait (a scene object, usually inactive).
    engine::Ref<engine::GameObject> InvestigatorPrefab;
    engine::Ref<Qor::Common::UISimpleTable> InvestigatorTable;
    engine::Ref<engine::ui::TweenAlpha> TweenInvestigator;
    engine::Ref<engine::ui::TweenAlpha> TweenMythos;
    std::vector<engine::Ref<engine::ui::TweenPosition>> InvestigatorAnimations;
    std::vector<engine::Ref<engine::ui::TweenPosition>> MythosAnimations;

    const std::vector<engine::assets::Asset<engine::Texture>>& investigatorTextures() const { return _investigatorTextures; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CoroutineTransition(engine::Ref<engine::ui::TweenAlpha> fade,
                                        std::vector<engine::Ref<engine::ui::TweenPosition>> slides);
    engine::Routine CoroutineLoadPortraits();

    std::vector<engine::assets::Asset<engine::Texture>> _investigatorTextures;
};
