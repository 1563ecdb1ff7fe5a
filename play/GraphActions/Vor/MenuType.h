#pragma once
// Which drawer a menu action talks to, and the call that hands an operation the drawer's type.

#include <utility>

#include "engine/assets/Enums.h"
#include "play/Vor/GameView/Vor_MenuViewManager.h"
#include "play/Vor/Items/Vor_NodeItem.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"

enum class MenuType { Monster = 0, Item = 1 };
inline constexpr engine::assets::EnumEntry<MenuType> kMenuTypeNames[] = {{"Monster", MenuType::Monster},
                                                                         {"Item", MenuType::Item}};
constexpr engine::assets::EnumTable<MenuType> DescribeEnum(MenuType) { return {"MenuType", kMenuTypeNames}; }

/// `op(drawerTag)` where the tag's `Drawer` is Vor_MenuViewManager<node type> and `Node` the node type.
template <class Node>
struct MenuTag {
    using NodeType = Node;
    using Drawer = Vor_MenuViewManager<Node>;
};

template <class Op>
decltype(auto) WithMenu(MenuType menu, Op&& op) {
    if (menu == MenuType::Item) return std::forward<Op>(op)(MenuTag<Vor_NodeItem>{});
    return std::forward<Op>(op)(MenuTag<Vor_NodeMonster>{});
}
