/*
 * Ties the message component types to the names by which files refer to them. The strings are
 * separate from the class names, so renaming a class need not touch them, while changing a string
 * breaks files that use the old one. Registration has to come before such files are loaded.
 */
#include "play/Views/MessageView/MessageTypes.h"

#include "engine/assets/Registry.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/GameView/Popups/Vor_ChoicePopups.h"
#include "play/Vor/GameView/Popups/Vor_MessagePopup.h"
#include "play/Vor/MessageLog/MessageLogView.h"
#include "play/Vor/MessageLog/TarrowItemBehavior.h"

void RegisterMessageTypes() {
    using engine::assets::Register;
    Register<MessageViewManager>("MessageViewManager");
    Register<Vor_MessagePopup>("Vor_MessagePopup");
    Register<Vor_MenuMessageView>("Vor_MenuMessageView");
    Register<Vor_MessageButtonController>("Vor_MessageButtonController");
    Register<Vor_ChallengePopup>("Vor_ChallengePopup");
    Register<Vor_MultipleChoicePopup>("Vor_MultipleChoicePopup");
    Register<MessageLogView>("MessageLogView");
    Register<MessageCacheTabView>("MessageCacheTabView");
    Register<TarrowPopulator>("TarrowPopulator");
    Register<TarrowItemBehavior>("TarrowItemBehavior");
}
