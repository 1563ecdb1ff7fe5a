#pragma once
// MessageLogView: the in-game menu's panel that reads back the log one round at a time, the
// Mythos messages set apart by colour, with buttons to the previous and next round.
//
// MessageCacheTabView: a tab for one round (no part of the game creates tabs yet).

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "play/Vor/MessageLog/TarrowPopulator.h"

class MessageLogView : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<MessageLogView>& t) {
        t.Field("_tarrow", &MessageLogView::_tarrow)
            .Field("LabelNoMessages", &MessageLogView::LabelNoMessages)
            .Field("LabelSelectedTurn", &MessageLogView::LabelSelectedTurn)
            .Method("OnForwardButtonClicked", &MessageLogView::OnForwardButtonClicked)
            .Method("OnBackwardButtonClicked", &MessageLogView::OnBackwardButtonClicked)
            .Method("OnCloseButtonClicked", &MessageLogView::OnCloseButtonClicked);
    }

    engine::Ref<TarrowPopulator> _tarrow;
    engine::Ref<engine::ui::UILabel> LabelNoMessages;
    engine::Ref<engine::ui::UILabel> LabelSelectedTurn;

    /// Shows a round: 1 for 0 or less, never past the current round; nothing when it is shown.
    void Show(int turn);
    void Hide();
    bool IsVisible() const { return _isVisible; }
    int SelectedTurn() const { return _selectedTurn; }
    void OnForwardButtonClicked();
    void OnBackwardButtonClicked();
    /// The page's close button: the in-game menu takes the page down and shows its main page again.
    void OnCloseButtonClicked();

private:
    int _selectedTurn = -1;
    bool _isVisible = false;
};

class MessageCacheTabView : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<MessageCacheTabView>& t) {
        t.Field("LabelTurn", &MessageCacheTabView::LabelTurn)
            .Field("SpriteButton", &MessageCacheTabView::SpriteButton)
            .Method("OnTabClicked", &MessageCacheTabView::OnTabClicked);
    }

    engine::Event<MessageCacheTabView*> TabClicked;
    engine::Ref<engine::ui::UILabel> LabelTurn;
    engine::Ref<engine::ui::UIButton> SpriteButton;

    void Initialize(int turn, const std::string& content);
    int Turn() const { return _turn; }
    bool IsHighlighted() const { return _isHighlighted; }
    /// A highlighted tab's button is disabled.
    void SetIsHighlighted(bool value);
    void OnTabClicked() { TabClicked.Invoke(this); }

private:
    int _turn = 0;
    bool _isHighlighted = false;
};
