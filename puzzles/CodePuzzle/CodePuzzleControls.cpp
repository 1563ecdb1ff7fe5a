/*
 * Moves symbols between the palette, the guess slots and the history rows. Pieces turn pointer
 * input into events, which the palette manager subscribes to and answers by creating or removing
 * pieces on slots. A piece is never carried over: the target slot gets a new piece with the same
 * value and skin, and the old one is destroyed if it sat in a slot. A drop has to reach its target
 * before the drag ends, because the target writes itself into the dragged piece's DropTarget. When
 * the slots are full, AttemptGuess reads them, empties them and passes the values on.
 */
#include "puzzles/CodePuzzle/CodePuzzleControls.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UIRoot.h"
#include "framework/Common/Audio/AudioController.h"
#include "puzzles/CodePuzzle/CodePuzzleManager.h"

namespace Qor::Vor {

using Qor::Common::AudioController;
using Qor::Common::SoundID;
namespace ui = engine::ui;

// --- piece ---

void CodePuzzleCodePiece::Initialize(int value, int skin) {
    // The value is stored even when there is no sprite; Skin then keeps its earlier value.
    CodePieceValue = value;
    if (!SpriteNumberBlock) return;
    Skin = skin;
    const std::string name =
        CodePuzzleManagerBase::SpriteName(static_cast<CodePuzzleManagerBase::CodePuzzleData::CodePuzzleSkin>(skin), value);
    // An unknown skin gives an empty name, and the sprite then stays as the template set it.
    if (!name.empty()) SpriteNumberBlock->setSpriteName(name);
}

void CodePuzzleCodePiece::HidePiece() {
    if (SpriteNumberBlock) SpriteNumberBlock->setAlpha(0.2f);
}

bool CodePuzzleCodePiece::Handles(ui::UIEventType type) const {
    return type == ui::UIEventType::Click || type == ui::UIEventType::DragStart || type == ui::UIEventType::Drop ||
           type == ui::UIEventType::DragEnd;
}

ui::EventFilter CodePuzzleCodePiece::OnClick(const ui::ClickEvent&) {
    if (isInteractible) Clicked.Invoke(this);
    // The event is stopped even when the piece is not interactible, so a click on a history piece
    // goes no further.
    return ui::EventFilter::Stop;
}

ui::EventFilter CodePuzzleCodePiece::OnDragStart(const ui::DragStartEvent&) {
    // Clears any target left from before, so a drag that lands nowhere cannot reuse it.
    DropTarget = nullptr;
    if (isInteractible) DragStart.Invoke(this);
    return ui::EventFilter::Stop;
}

ui::EventFilter CodePuzzleCodePiece::OnDrop(const ui::DropEvent& e) {
    // Dropped on this piece: the dragged piece learns where it landed.
    if (auto* dragged = e.dragged ? e.dragged->GetComponent<CodePuzzleCodePiece>() : nullptr) dragged->DropTarget = gameObject();
    return ui::EventFilter::Stop;
}

ui::EventFilter CodePuzzleCodePiece::OnDragEnd(const ui::DragEndEvent&) {
    // Listeners read DropTarget during this call, so it may be cleared only afterwards.
    if (isInteractible) DragEnd.Invoke(this);
    DropTarget = nullptr;
    return ui::EventFilter::Stop;
}

// --- slot ---

int CodePuzzleGuessSocket::SocketValue() const {
    if (!SocketedPiece) {
        engine::Log::Info("Checking SocketValue when Socket it empty.");
        return 99;
    }
    return SocketedPiece->CodePieceValue;
}

void CodePuzzleGuessSocket::RemoveCodePiece() {
    if (CodePuzzleCodePiece* piece = SocketedPiece.get()) {
        // The back link is cut before the object is given up, so the piece no longer counts as
        // socketed. On an empty slot the method just clears the reference.
        piece->CurSocket = nullptr;
        engine::Destroy(piece->gameObject());
    }
    SocketedPiece = nullptr;
}

ui::EventFilter CodePuzzleGuessSocket::OnDrop(const ui::DropEvent& e) {
    // Covers drops on the bare slot. A piece lying in the slot reports itself instead, and
    // CodePieceDragEnd handles both kinds of target.
    if (auto* dragged = e.dragged ? e.dragged->GetComponent<CodePuzzleCodePiece>() : nullptr) dragged->DropTarget = gameObject();
    return ui::EventFilter::Stop;
}

// --- palette ---

CodePuzzleCodePiece* CodePuzzleCodePieceManager::NewPiece(engine::Transform* parent, int value, int skin) {
    const engine::assets::Template* file = CodePiecePrefab.Get();
    engine::GameObject* go = file ? engine::Instantiate(*file, parent) : nullptr;
    CodePuzzleCodePiece* piece = go ? go->GetComponent<CodePuzzleCodePiece>() : nullptr;
    if (!piece) return nullptr;
    piece->Initialize(value, skin);
    RegisterCodePiece(piece);
    return piece;
}

void CodePuzzleCodePieceManager::SetUpCodePieces(int numOfSymbols, int skin) {
    if (!CodePieceGrid) return;
    // The loop index is the symbol value, so 4 symbols give pieces 0 to 3. The pieces share one
    // template, so the first failure ends the loop.
    for (int i = 0; i < numOfSymbols; ++i)
        if (!NewPiece(CodePieceGrid->transform(), i, skin)) break;
    CodePieceGrid->Reposition();
}

void CodePuzzleCodePieceManager::CreateCodePieceOnSocket(CodePuzzleGuessSocket* socket, int pieceValue, int skin) {
    if (!socket) return;
    // The slot is emptied first, so its old piece is destroyed and not merely covered. If no new
    // piece can be made, the slot stays empty.
    if (socket->IsOccupied()) socket->RemoveCodePiece();
    CodePuzzleCodePiece* piece = NewPiece(socket->transform(), pieceValue, skin);
    if (!piece) return;
    // Both links must be set together: the piece uses its own to know it is placed, and the slot
    // uses the other to know it is occupied.
    piece->CurSocket = socket;
    socket->SocketedPiece = piece;
}

void CodePuzzleCodePieceManager::RegisterCodePiece(CodePuzzleCodePiece* piece) {
    // Removing the handlers first keeps a repeated registration from making one click count twice.
    // The piece must not be null here, although UnregisterCodePiece accepts null.
    UnregisterCodePiece(piece);
    piece->Clicked.Add(this, &CodePuzzleCodePieceManager::CodePieceClicked);
    piece->DragStart.Add(this, &CodePuzzleCodePieceManager::CodePieceDragStart);
    piece->DragEnd.Add(this, &CodePuzzleCodePieceManager::CodePieceDragEnd);
}

void CodePuzzleCodePieceManager::UnregisterCodePiece(CodePuzzleCodePiece* piece) {
    if (!piece) return;
    piece->Clicked.Remove(this, &CodePuzzleCodePieceManager::CodePieceClicked);
    piece->DragStart.Remove(this, &CodePuzzleCodePieceManager::CodePieceDragStart);
    piece->DragEnd.Remove(this, &CodePuzzleCodePieceManager::CodePieceDragEnd);
}

void CodePuzzleCodePieceManager::CodePieceClicked(CodePuzzleCodePiece* piece) {
    AudioController::PlaySound(SoundID::Puzzles_Move);
    // Clicking a placed piece takes it out of its slot; a palette piece goes on to the first empty
    // slot.
    if (piece->IsSocketed()) {
        piece->CurSocket->RemoveCodePiece();
        return;
    }
    if (SocketManager) SocketManager->CodePieceClicked(piece);
}

void CodePuzzleCodePieceManager::CodePieceDragStart(CodePuzzleCodePiece* piece) {
    _isDragging = true;
    // A placed piece is about to leave its slot, so it is dimmed. A palette piece is only copied
    // and keeps its look.
    if (piece->IsSocketed()) piece->HidePiece();
    if (DragDropVisual) {
        DragDropVisual->gameObject()->SetActive(true);
        if (piece->SpriteNumberBlock) DragDropVisual->setSpriteName(piece->SpriteNumberBlock->spriteName());
    }
}

void CodePuzzleCodePieceManager::Update() {
    if (!_isDragging || !DragDropVisual) return;
    const glm::vec3 mouse = engine::Input::mousePosition();
    // With a finger on the screen the first touch sets the position; otherwise the mouse does.
    const glm::vec2 pointer = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : glm::vec2(mouse);
    DragDropVisual->transform()->setPosition(ui::UIRoot::ScreenToWorld(pointer));
}

void CodePuzzleCodePieceManager::CodePieceDragEnd(CodePuzzleCodePiece* piece) {
    _isDragging = false;
    if (DragDropVisual) DragDropVisual->gameObject()->SetActive(false);
    engine::GameObject* target = piece->DropTarget.get();
    CodePuzzleGuessSocket* from = piece->CurSocket.get();
    // Dropping on a placed piece replaces it and does not swap: symbol 2 from slot A on symbol 5
    // in slot B leaves 2 in B and A empty. A placed piece dropped on a palette piece just leaves
    // its slot.
    if (auto* other = target ? target->GetComponent<CodePuzzleCodePiece>() : nullptr) {
        if (CodePuzzleGuessSocket* to = other->CurSocket.get()) {
            if (other != piece) CreateCodePieceOnSocket(to, piece->CodePieceValue, piece->Skin);
        }
        if (from && other != piece && piece->CurSocket) from->RemoveCodePiece();
    } else if (auto* socket = target ? target->GetComponent<CodePuzzleGuessSocket>() : nullptr) {
        // The values are copied before the removal destroys the piece. Removal must also come
        // before creation: if the piece is dropped on its own slot, the reverse order would delete
        // the new piece.
        const int value = piece->CodePieceValue, skin = piece->Skin;
        if (from) from->RemoveCodePiece();
        CreateCodePieceOnSocket(socket, value, skin);
    } else if (from) {
        // Dropped on neither a slot nor a piece, a placed symbol is discarded. A palette symbol
        // changes nothing.
        from->RemoveCodePiece();
    }
    AudioController::PlaySound(SoundID::Puzzles_Move);
}

// --- slots ---

void CodePuzzleGuessSocketManager::SetUpSockets(int count) {
    // Cleared before the template check, so a failed setup leaves no slots from an earlier board
    // in the list.
    _sockets.clear();
    const engine::assets::Template* file = GuessSocketPrefab.Get();
    if (!file || !GuessSocketGrid) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::Instantiate(*file, GuessSocketGrid->transform());
        auto* socket = go ? go->GetComponent<CodePuzzleGuessSocket>() : nullptr;
        if (!socket) break;
        _sockets.emplace_back(socket);
    }
    GuessSocketGrid->Reposition();
}

void CodePuzzleGuessSocketManager::CodePieceClicked(CodePuzzleCodePiece* piece) {
    if (!CodePieceManager) return;
    for (const auto& socket : _sockets)
        if (socket && !socket->IsOccupied()) {
            // Stops at the first free slot in row order. With no free slot the click has no effect
            // on the row.
            CodePieceManager->CreateCodePieceOnSocket(socket.get(), piece->CodePieceValue, piece->Skin);
            return;
        }
}

void CodePuzzleGuessSocketManager::AttemptGuess() {
    std::vector<int> guess;
    for (const auto& socket : _sockets) {
        // One empty slot cancels the attempt before anything is removed, so the player keeps the
        // symbols already placed. This also keeps the 99 of an empty slot out of the guess.
        if (!socket || !socket->IsOccupied()) return;
        guess.push_back(socket->SocketValue());
    }
    // The values are already in the guess, so the slots can be emptied before it is scored. With
    // no slots at all the guess is empty, and SubmitGuess refuses it by its length.
    for (const auto& socket : _sockets) socket->RemoveCodePiece();
    if (CodePuzzleManager) CodePuzzleManager->SubmitGuess(guess);
}

// --- history row ---

void CodePuzzleGuessAttempt::DisplayGuessAttempt(const CodePuzzleGuessData& data, int skin) {
    const engine::assets::Template* piece = GuessPiecePrefab.Get();
    if (piece && GuessTable) {
        for (int value : data.SolutionGuess) {
            engine::GameObject* go = engine::Instantiate(*piece, GuessTable->transform());
            auto* p = go ? go->GetComponent<CodePuzzleCodePiece>() : nullptr;
            if (!p) break;
            // History pieces are made here and not through NewPiece, so the palette never
            // subscribes to them; this flag also keeps them from raising events.
            p->isInteractible = false;
            p->Initialize(value, skin);
        }
        GuessTable->Reposition();
    }
    const engine::assets::Template* marker = ResultIndicatorPrefab.Get();
    if (!marker || !ResultsTable) return;
    for (int i = 0; i < data.ExactMatches + data.CloseMatches; ++i) {
        engine::GameObject* go = engine::Instantiate(*marker, ResultsTable->transform());
        auto* sprite = go ? go->GetComponent<engine::ui::UISprite>() : nullptr;
        if (!sprite) break;
        // Exact markers come first: 2 exact and 1 close give two correctSocket sprites, then one
        // correctSymbol. Their order does not tell which slot was right.
        sprite->setSpriteName(i < data.ExactMatches ? kCorrectSocketSpriteName : kCorrectSymbolSpriteName);
    }
    ResultsTable->Reposition();
}

}  // namespace Qor::Vor
