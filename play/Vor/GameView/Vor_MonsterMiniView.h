#pragma once
// Vor_MonsterMiniView: one monster's entry in the monster drawer: its picture, its copy token and
// its damage, which follow the monster's events while the entry lives.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/GameView/MiniViewBase.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"

class Vor_MonsterMiniView : public Qor::Common::MiniViewBase<engine::Ref<Vor_NodeMonster>> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MonsterMiniView>& t) {
        MiniViewBase<>::Describe(t);
        t.Field("_sprite", &Vor_MonsterMiniView::_sprite)
            .Field("LabelDamageCount", &Vor_MonsterMiniView::LabelDamageCount)
            .Field("_spriteToken", &Vor_MonsterMiniView::_spriteToken)
            .Field("_spriteTokenParent", &Vor_MonsterMiniView::_spriteTokenParent);
    }

    engine::Ref<engine::ui::UISprite> _sprite;
    engine::Ref<engine::ui::UILabel> LabelDamageCount;
    engine::Ref<engine::ui::UISprite> _spriteToken;
    engine::Ref<engine::ui::UISprite> _spriteTokenParent;

    void OnDamageChanged(int newDamCount);
    void OnCopyIDChanged(int newId);

protected:
    void LoadModel() override;
    void OnDestroy() override;

private:
    void Unsubscribe(Vor_NodeMonster* monster);
    engine::Ref<Vor_NodeMonster> _subscribed;
};
