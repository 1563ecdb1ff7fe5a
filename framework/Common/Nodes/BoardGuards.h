#pragma once
// BoardGuards: what the board's input asks of the game: whether a message or a puzzle is
// showing, the input delay after camera moves, and how many map tiles are revealed. The game
// installs its answers at start-up; without them no guard holds, there is no delay, and the
// revealed tiles are the visible tiles of the tile registry.

namespace Qor::Common {

class IBoardGuards {
public:
    virtual ~IBoardGuards() = default;
    virtual bool IsShowingMessage() const = 0;
    virtual bool IsPuzzleVisible() const = 0;
    /// Adds seconds to the pending input delay (the game caps it).
    virtual void AddInputDelay(float seconds) = 0;
    /// Whether an input delay is still pending.
    virtual bool IsInputDelayed() const = 0;
    virtual int GetRevealedTileCount() const = 0;
};

class BoardGuards {
public:
    /// Not owned; the owner uninstalls (null) before it dies.
    static void Install(IBoardGuards* guards) { s_guards = guards; }
    static IBoardGuards* Installed() { return s_guards; }

    static bool IsShowingMessage() { return s_guards && s_guards->IsShowingMessage(); }
    static bool IsPuzzleVisible() { return s_guards && s_guards->IsPuzzleVisible(); }
    static void AddInputDelay(float seconds) {
        if (s_guards) s_guards->AddInputDelay(seconds);
    }
    static bool IsInputDelayed() { return s_guards && s_guards->IsInputDelayed(); }
    static int GetRevealedTileCount();
    /// A tap on a node is dropped while a message or a puzzle shows or an input delay is pending.
    static bool IsNodeInputBlocked() { return IsShowingMessage() || IsPuzzleVisible() || IsInputDelayed(); }

private:
    inline static IBoardGuards* s_guards = nullptr;
};

}  // namespace Qor::Common
