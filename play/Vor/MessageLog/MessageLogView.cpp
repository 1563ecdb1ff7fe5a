/*
 * Steps a log panel through the rounds. The two arrow handlers ask Show for the round beside
 * _selectedTurn, and Show clamps it, fetches that round's messages and gives them to the list or
 * turns on the empty label. _selectedTurn doubles as the mark of a closed panel, since Hide sets
 * it to -1.
 */
#include "play/Vor/MessageLog/MessageLogView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/Common/Audio/AudioController.h"
#include "session/Vor/GameData.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"

using Qor::Common::AudioController;
using Qor::Common::MasterMessageCache;
using Qor::Common::SoundID;

void MessageLogView::Show(int turn) {
    TarrowPopulator* list = _tarrow.get();
    if (!list) return;
    // With the game in round 5, Show(6) becomes 5 and Show(0) becomes 1. A forward press on the
    // newest round therefore ends at the next check and reloads nothing.
    const int round = turn <= 0 ? 1 : std::min(turn, GameData::Round());
    if (round == _selectedTurn) return;
    gameObject()->SetActive(true);
    _isVisible = true;
    const std::vector<Qor::Common::LogMessage>* messages = MasterMessageCache::GetMessages(round);
    const bool any = messages && !messages->empty();
    if (engine::ui::UILabel* none = LabelNoMessages.get()) none->gameObject()->SetActive(!any);
    list->gameObject()->SetActive(any);
    _selectedTurn = round;
    if (engine::ui::UILabel* label = LabelSelectedTurn.get()) label->setText(std::to_string(round));
    if (any) list->LoadMessages(messages);
}

void MessageLogView::Hide() {
    // Without this reset, reopening on the round shown last would look like a repeat to Show,
    // which would return before activating the panel.
    _selectedTurn = -1;
    if (TarrowPopulator* list = _tarrow.get()) list->Close();
    gameObject()->SetActive(false);
    _isVisible = false;
}

void MessageLogView::OnForwardButtonClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    Show(_selectedTurn + 1);
}

void MessageLogView::OnBackwardButtonClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    Show(_selectedTurn - 1);
}

void MessageLogView::OnCloseButtonClicked() {
    if (Vor_InGameMenuManager* menu = Vor_InGameMenuManager::Instance()) menu->MessageLogClose();
    else Hide();
}

void MessageCacheTabView::Initialize(int turn, const std::string&) {
    _turn = turn;
    if (engine::ui::UILabel* label = LabelTurn.get()) label->setText(std::to_string(turn));
}

void MessageCacheTabView::SetIsHighlighted(bool value) {
    if (value == _isHighlighted) return;
    _isHighlighted = value;
    if (engine::ui::UIButton* button = SpriteButton.get()) button->setIsEnabled(!value);
}
