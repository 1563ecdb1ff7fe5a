/*
 * Sets up a board node and decides what a tap on it does. Initialize settles the collider and
 * makes sure the node has a serializer, Start settles its orientation and drawing order and leaves
 * it hidden, and OnNodeClicked routes taps by the current phase.
 */
#include "session/Vor/Nodes/Vor_NodeBase.h"

#include "engine/core/GameObject.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Common/PopupOptions.h"
#include "framework/Tools/DebugBehaviour.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "puzzles/Host/PuzzleViewController.h"
#include "session/GameController.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Vor/Serialization/Vor_NodeSerializer.h"
#include "session/Vor/Vor_Globals.h"

using Qor::Common::PopupPlacement;

void Vor_NodeBase::Start() {
    if (alignToViewPlane) Qor::Common::CameraAlignment::AlignToViewPlane(transform(), false);
    Node::Start();
    // Nodes that do not face the camera get order -1, below an order of 0.
    if (_renderer && !alignToViewPlane) _renderer->setSortingOrder(-1);
    Hide();
}

void Vor_NodeBase::Initialize() {
    Node::Initialize();
    // Only nodes aligned to the view plane keep their collider. The reference is cleared as well,
    // so later tests do not find a destroyed one.
    if (_collider && !alignToViewPlane) {
        engine::Destroy(_collider.get());
        _collider.reset();
    }
    // An existing serializer is reused, so the node does not end up with two.
    Vor_NodeSerializer* serializer = GetComponent<Vor_NodeSerializer>();
    if (!serializer) serializer = gameObject()->AddComponent<Vor_NodeSerializer>();
    if (!serializer) {
        DebugBehaviour::LogError("Unable to add serializer to " + gameObject()->name());
        return;
    }
    serializer->Initialize();
}

void Vor_NodeBase::OnNodeClicked() {
    // Taps are dropped while a message or puzzle is up or the input delay is still running.
    if (!_fsm || MessageViewManager::IsVisible() || GameController::InputDelay() > 0.0f || Qor::Vor::PuzzleViewController::IsVisible())
        return;
    switch (GameController::CurrentPhase()) {
        case GamePhase::Investigator:
            // Open menus are closed before the node's event goes out, so a menu opened in response
            // is not closed again by these calls.
            if (Vor_MonsterMenuViewManager::IsVisible()) Vor_MonsterMenuViewManager::Hide();
            if (Vor_ItemMenuViewManager::IsVisible()) Vor_ItemMenuViewManager::Hide();
            Qor::Common::AudioController::PlaySound(Qor::Common::SoundID::UI_Button1);
            Vor_Globals::InvokeNodeClicked(&_fsm->machine());
            break;
        case GamePhase::Mythos:
            // In the Mythos phase a tap gets an answer only during the horror step.
            if (!Vor_Globals::IsHorrorStep()) break;
            MessageViewManager::ShowNormal(LocalizationPacket(kHorrorStepMessage), Qor::Common::PopupStyle(),
                                           PopupPlacement(false, PopupPlacement::PopupCenterOn::Center, glm::vec3(0.0f)),
                                           [] { MessageViewManager::Hide(); });
            break;
        default: break;
    }
}
