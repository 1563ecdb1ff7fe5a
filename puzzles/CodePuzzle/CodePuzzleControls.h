/*
 * Declares the parts a code puzzle board is built from and the references that tie them together.
 * Pieces raise events, the palette manager listens and fills or empties slots, and the slot
 * manager finds a free slot and gathers the finished guess for the puzzle manager. The two
 * managers point at each other, because a palette click passes through the slot row and comes back
 * to create the piece. A placed piece and its slot also refer to each other, and those two links
 * have to agree.
 */
#pragma once
// The code puzzle's small components: a symbol piece (palette, slot or history row), a guess
// slot, the row of slots, the palette, and a history row.

#include <vector>

#include "engine/assets/ResourceRef.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Events.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "puzzles/CodePuzzle/CodePuzzleData.h"

namespace Qor::Vor {

class CodePuzzleGuessSocket;
class CodePuzzleGuessSocketManager;
// Declared and not included, because the manager's own header includes this one.
class CodePuzzleManager;
using Prefab = engine::assets::ResourceRef<engine::assets::Template>;

// One symbol on the board. The same type serves the palette, the slots and the history: CurSocket
// marks a placed piece, and isInteractible is false in the history.
class CodePuzzleCodePiece : public engine::Behaviour, public engine::ui::UIEventHandler {
public:
    static void Describe(engine::assets::TypeBuilder<CodePuzzleCodePiece>& t) {
        t.Field("SpriteNumberBlock", &CodePuzzleCodePiece::SpriteNumberBlock);
    }
    // Raised with the piece itself as argument, and only while isInteractible is true.
    engine::Event<CodePuzzleCodePiece*> Clicked, DragStart, DragEnd;
    int CodePieceValue = 0;
    engine::Ref<engine::ui::UISprite> SpriteNumberBlock;
    // Stored as a plain number and cast back to the skin enum when the sprite name is looked up.
    int Skin = 0;
    // Null for palette and history pieces. Set along with the slot's SocketedPiece and cleared by
    // RemoveCodePiece.
    engine::Ref<CodePuzzleGuessSocket> CurSocket;
    bool isInteractible = true;
    /// Where a drag of this piece was dropped: a slot or a piece (null: elsewhere).
    engine::Ref<engine::GameObject> DropTarget;

    void Initialize(int value, int skin);
    bool IsSocketed() const { return CurSocket.get() != nullptr; }
    void HidePiece();

    bool Handles(engine::ui::UIEventType type) const override;

protected:
    engine::ui::EventFilter OnClick(const engine::ui::ClickEvent&) override;
    engine::ui::EventFilter OnDragStart(const engine::ui::DragStartEvent&) override;
    engine::ui::EventFilter OnDrop(const engine::ui::DropEvent& e) override;
    engine::ui::EventFilter OnDragEnd(const engine::ui::DragEndEvent&) override;
};

// A place for one symbol of the guess. It records where a drop landed but does not place the piece
// itself; the palette manager does that when the drag ends.
class CodePuzzleGuessSocket : public engine::Behaviour, public engine::ui::UIEventHandler {
public:
    static void Describe(engine::assets::TypeBuilder<CodePuzzleGuessSocket>&) {}
    engine::Ref<CodePuzzleCodePiece> SocketedPiece;

    bool IsOccupied() const { return SocketedPiece.get() != nullptr; }
    /// The piece's symbol; 99 (and a log line) for an empty slot.
    int SocketValue() const;
    // Destroys the piece as well as unlinking it, so copy its value first if it is still needed.
    void RemoveCodePiece();

    // Clicks and drags belong to the piece lying in the slot, so the slot asks for drops alone.
    bool Handles(engine::ui::UIEventType type) const override { return type == engine::ui::UIEventType::Drop; }

protected:
    engine::ui::EventFilter OnDrop(const engine::ui::DropEvent& e) override;
};

// Creates the palette and the pieces placed in slots, and answers the clicks and drags of both.
class CodePuzzleCodePieceManager : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<CodePuzzleCodePieceManager>& t) {
        t.Field("CodePiecePrefab", &CodePuzzleCodePieceManager::CodePiecePrefab)
            .Field("CodePieceGrid", &CodePuzzleCodePieceManager::CodePieceGrid)
            .Field("SocketManager", &CodePuzzleCodePieceManager::SocketManager)
            .Field("DragDropVisual", &CodePuzzleCodePieceManager::DragDropVisual);
    }
    Prefab CodePiecePrefab;
    engine::Ref<engine::ui::UIChildContainer> CodePieceGrid;
    engine::Ref<CodePuzzleGuessSocketManager> SocketManager;
    /// Follows the pointer while a symbol is dragged.
    engine::Ref<engine::ui::UISprite> DragDropVisual;

    void SetUpCodePieces(int numOfSymbols, int skin);
    // Replaces whatever the slot holds; a null slot is ignored.
    void CreateCodePieceOnSocket(CodePuzzleGuessSocket* socket, int pieceValue, int skin);
    void RegisterCodePiece(CodePuzzleCodePiece* piece);
    void UnregisterCodePiece(CodePuzzleCodePiece* piece);
    void CodePieceClicked(CodePuzzleCodePiece* piece);
    void CodePieceDragStart(CodePuzzleCodePiece* piece);
    void CodePieceDragEnd(CodePuzzleCodePiece* piece);
    bool IsDragging() const { return _isDragging; }

    void Update() override;

private:
    /// A new piece under `parent`, initialised and subscribed; null when the template has none.
    CodePuzzleCodePiece* NewPiece(engine::Transform* parent, int value, int skin);
    // True from the start of a drag to its end; Update moves the drag picture only while it is
    // set.
    bool _isDragging = false;
};

// Owns the order of the slots, which is the order of the symbols in the submitted guess.
class CodePuzzleGuessSocketManager : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<CodePuzzleGuessSocketManager>& t) {
        t.Field("GuessSocketPrefab", &CodePuzzleGuessSocketManager::GuessSocketPrefab)
            .Field("GuessSocketGrid", &CodePuzzleGuessSocketManager::GuessSocketGrid)
            .Field("CodePieceManager", &CodePuzzleGuessSocketManager::CodePieceManager)
            .Field("CodePuzzleManager", &CodePuzzleGuessSocketManager::CodePuzzleManager)
            .Method("AttemptGuess", &CodePuzzleGuessSocketManager::AttemptGuess);
    }
    Prefab GuessSocketPrefab;
    engine::Ref<engine::ui::UIChildContainer> GuessSocketGrid;
    engine::Ref<CodePuzzleCodePieceManager> CodePieceManager;
    // The type is written in full because the member has the same name and hides it inside this
    // class.
    engine::Ref<Qor::Vor::CodePuzzleManager> CodePuzzleManager;

    void SetUpSockets(int count);
    /// A palette symbol goes into the first empty slot.
    void CodePieceClicked(CodePuzzleCodePiece* piece);
    /// The submit control: with every slot filled, the guess is scored and the slots emptied.
    void AttemptGuess();
    const std::vector<engine::Ref<CodePuzzleGuessSocket>>& Sockets() const { return _sockets; }

private:
    // In creation order. An entry can turn null, so the click and guess code tests it before use.
    std::vector<engine::Ref<CodePuzzleGuessSocket>> _sockets;
};

// One row of the history: the guessed symbols and the markers of its score. The base class
// supplies the record type it displays.
class CodePuzzleGuessAttempt : public engine::Behaviour, public CodePuzzleGuessAttemptBase {
public:
    static constexpr const char* kCorrectSocketSpriteName = "correctSocket";
    static constexpr const char* kCorrectSymbolSpriteName = "correctSymbol";
    static void Describe(engine::assets::TypeBuilder<CodePuzzleGuessAttempt>& t) {
        t.Field("GuessTable", &CodePuzzleGuessAttempt::GuessTable)
            .Field("ResultsTable", &CodePuzzleGuessAttempt::ResultsTable)
            .Field("ResultIndicatorPrefab", &CodePuzzleGuessAttempt::ResultIndicatorPrefab)
            .Field("GuessPiecePrefab", &CodePuzzleGuessAttempt::GuessPiecePrefab);
    }
    engine::Ref<engine::ui::UIChildContainer> GuessTable, ResultsTable;
    // The first makes a marker and must carry a UISprite; the second makes a symbol and must carry
    // a CodePuzzleCodePiece.
    Prefab ResultIndicatorPrefab, GuessPiecePrefab;

    void DisplayGuessAttempt(const CodePuzzleGuessData& data, int skin);
};

}  // namespace Qor::Vor
