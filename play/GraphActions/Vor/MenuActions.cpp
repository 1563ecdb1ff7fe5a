/*
 * Applies one authored value to the drawer that Menu names. WithMenu turns the enum value into a
 * tag carrying the Drawer and NodeType types, so each generic lambda must compile for every kind
 * of drawer, and it reaches the drawer through static calls.
 */
#include "play/GraphActions/Vor/MenuActions.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

void LockMenu::OnEnter() {
    if (IsSet(Locked)) WithMenu(Menu, [value = Get(Locked)](auto tag) { decltype(tag)::Drawer::SetIsLocked(value); });
    Finish();
}

void SelectMenuItem::OnEnter() {
    if (IsSet(MenuItem)) {
        engine::Component* held = Get(MenuItem).get();
        WithMenu(Menu, [held](auto tag) {
            using Node = typename decltype(tag)::NodeType;
            // The node itself, or the matching node on the same object; nothing else is selected.
            Node* node = dynamic_cast<Node*>(held);
            if (!node && held) node = held->gameObject()->template GetComponent<Node>();
            // Also reached with null, when the variable holds nothing or its object has no
            // matching node.
            decltype(tag)::Drawer::Select(node);
        });
    }
    Finish();
}

void SetMenuMessageViewVisibility::OnEnter() {
    if (IsSet(IsVisible))
        WithMenu(Menu, [value = Get(IsVisible)](auto tag) { decltype(tag)::Drawer::SetMessageViewVisibility(value); });
    Finish();
}

void SetMenuVisibility::OnEnter() {
    if (IsSet(IsVisible))
        WithMenu(Menu, [value = Get(IsVisible)](auto tag) {
            if (value) decltype(tag)::Drawer::Show();
            else decltype(tag)::Drawer::Hide();
        });
    Finish();
}
