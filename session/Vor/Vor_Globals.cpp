/*
 * Gives game code access by name to the state machines' global variables, which live in the
 * runtime's Globals and not here. DeclareMachineGlobals has to run first: until a variable is
 * declared, reads fall back to false or 0 and writes are dropped without a message. The state kept
 * here is the event id that InvokeNodeClicked caches.
 */
#include "session/Vor/Vor_Globals.h"

#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Globals.h"
#include "engine/fsm/Machine.h"
#include "engine/ui/Localization.h"
#include "framework/Tools/DebugBehaviour.h"
#include "frontend/TitleScreen/MenuOptions.h"
#include "play/Views/MessageView/MessageViewManager.h"

using engine::fsm::Globals;

namespace {

/// The runtime's "NODE CLICKED", looked up on first use and kept once found.
std::optional<engine::fsm::EventId> s_nodeClickEvent;

}  // namespace

std::size_t Vor_Globals::DeclareMachineGlobals() {
    using engine::fsm::GlobalsAsset;
    if (!engine::assets::Resources::Exists<GlobalsAsset>(kMachineGlobalsAsset)) {
        // The content check refuses resources without it; here the machines find no globals.
        engine::Log::Warning(std::string("No machine globals: the built-in data asset \"") + kMachineGlobalsAsset +
                             "\" is missing");
        return 0;
    }
    // Existence alone does not prove the asset readable, so a failed load is handled apart from a
    // missing one.
    auto asset = engine::assets::Resources::TryLoad<GlobalsAsset>(kMachineGlobalsAsset);
    if (!asset) {
        engine::Log::Error(asset.error().message);
        return 0;
    }
    // Load errors do not stop the declaration: they are logged, and what the asset did yield is
    // still declared.
    for (const auto& e : asset.value()->loadErrors()) engine::Log::Error(e.ToString());
    return Globals::DeclareAll(*asset.value());
}

// Stays false even after SetIsHorrorStep(true) if the variable was not declared.
bool Vor_Globals::IsHorrorStep() { return CheckFsmGlobalFlag(FsmGlobalVariableHorrorStep); }

void Vor_Globals::SetIsHorrorStep(bool value) { SetFsmGlobalBool(FsmGlobalVariableHorrorStep, value); }

bool Vor_Globals::IsShowingMessage() { return MessageViewManager::IsVisible(); }

bool Vor_Globals::IsThai() {
    // Empty when the menu knows no language for the code; the answer is then false, whatever
    // language is set.
    const auto thai = MenuOptions::GetWidgetLanguageForCode("th");
    return thai && engine::ui::Localization::language() == *thai;
}

void Vor_Globals::InvokeNodeClicked(engine::fsm::Machine* fsm) {
    if (!fsm) return;
    // A failed lookup leaves the cache empty, so the next call searches again and an event
    // registered later is still found.
    if (!s_nodeClickEvent) s_nodeClickEvent = engine::fsm::EventId::Find(EVENT_ON_NODE_CLICKED);
    if (!s_nodeClickEvent) {
        DebugBehaviour::LogErrorFormat("Unable to find {0} FSM Event", EVENT_ON_NODE_CLICKED);
        return;
    }
    fsm->SendEvent(*s_nodeClickEvent);
}

bool Vor_Globals::CheckFsmGlobalFlag(std::string_view flagName) {
    return !flagName.empty() && Globals::Get<bool>(flagName, false);
}

// Variables of other kinds keep their values, and nothing is undeclared: IsHorrorStep() simply
// reads false afterwards.
void Vor_Globals::ResetFsmGlobals() {
    for (auto* v : Globals::List(engine::fsm::VariableType::Bool)) v->Set(false);
    for (auto* v : Globals::List(engine::fsm::VariableType::Int)) v->Set(0);
}

void Vor_Globals::SetFsmGlobalBool(std::string_view varName, bool value) { Globals::Set<bool>(varName, value); }

void Vor_Globals::SetFsmGlobalInt(std::string_view varName, int value) { Globals::Set<int>(varName, value); }

int Vor_Globals::GetFsmGlobalInt(std::string_view varName) { return Globals::Get<int>(varName, 0); }
