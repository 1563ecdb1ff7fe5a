/*
 * Keeps a drawer entry in step with its monster: LoadModel paints the current values once, after
 * which the monster's two events refresh the token and the damage label until the entry is rebound
 * or destroyed.
 */
#include "play/Vor/GameView/Vor_MonsterMiniView.h"

#include <string>

#include "engine/core/GameObject.h"

void Vor_MonsterMiniView::Unsubscribe(Vor_NodeMonster* monster) {
    if (!monster) return;
    monster->DamageChanged.Remove(this, &Vor_MonsterMiniView::OnDamageChanged);
    monster->CopyIDChanged.Remove(this, &Vor_MonsterMiniView::OnCopyIDChanged);
}

void Vor_MonsterMiniView::LoadModel() {
    // The handlers come off the monster remembered in _subscribed, since _model already holds the
    // new one; otherwise a rebound entry would still show the old monster's damage.
    Unsubscribe(_subscribed.get());
    _subscribed = _model;
    Vor_NodeMonster* monster = _model.get();
    if (!monster) return;
    monster->DamageChanged.Add(this, &Vor_MonsterMiniView::OnDamageChanged);
    monster->CopyIDChanged.Add(this, &Vor_MonsterMiniView::OnCopyIDChanged);
    if (engine::ui::UISprite* picture = _sprite.get()) picture->setSprite(monster->Image());
    const std::string token = Vor_NodeMonster::GetSpriteForToken(monster->CopyID());
    if (_spriteToken) _spriteToken->setSpriteName(token);
    // An empty token name hides the parent too.
    if (_spriteTokenParent) _spriteTokenParent->gameObject()->SetActive(!token.empty());
    OnDamageChanged(monster->DamageCount());
}

void Vor_MonsterMiniView::OnCopyIDChanged(int newId) {
    if (_spriteToken) _spriteToken->setSpriteName(Vor_NodeMonster::GetSpriteForToken(newId));
}

void Vor_MonsterMiniView::OnDamageChanged(int newDamCount) {
    if (LabelDamageCount) LabelDamageCount->setText(std::to_string(newDamCount));
}

void Vor_MonsterMiniView::OnDestroy() { Unsubscribe(_subscribed.get()); }
