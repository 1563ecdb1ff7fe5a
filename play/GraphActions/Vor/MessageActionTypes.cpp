/*
 * Pairs the pop-up, drawer-message and drawer-control action classes with the strings that name
 * them in machine files. One call adds the whole group to the asset registry. Authored files
 * depend on the strings and not on the C++ names, so a renamed class has to keep its old string.
 */
#include "play/GraphActions/Vor/MessageActionTypes.h"

#include "engine/assets/Registry.h"
#include "play/GraphActions/Vor/DisplayMessageActions.h"
#include "play/GraphActions/Vor/MenuActions.h"
#include "play/GraphActions/Vor/MenuMessageActions.h"

void RegisterMessageActionTypes() {
    using engine::assets::Register;
    Register<DisplayMessage>("DisplayMessage");
    Register<DisplayMessageAndReveal>("DisplayMessageAndReveal");
    Register<DisplayMessageCancelConfirm>("DisplayMessageCancelConfirm");
    Register<DisplayMessageChallenge>("DisplayMessageChallenge");
    Register<DisplayMessageMultipleChoice>("DisplayMessageMultipleChoice");
    Register<DisplayMessageMultipleChoiceWithFlags>("DisplayMessageMultipleChoiceWithFlags");
    // The derived message actions below describe fields of their own, so registering this base
    // does not cover them.
    Register<ShowMenuMessage>("ShowMenuMessage");
    Register<ShowMenuMessageBinary>("ShowMenuMessageBinary");
    Register<ShowMenuMessageChallenge>("ShowMenuMessageChallenge");
    Register<ShowMenuMessageMultipleChoice>("ShowMenuMessageMultipleChoice");
    Register<LockMenu>("LockMenu");
    Register<SelectMenuItem>("SelectMenuItem");
    Register<SetMenuMessageViewVisibility>("SetMenuMessageViewVisibility");
    Register<SetMenuVisibility>("SetMenuVisibility");
}
