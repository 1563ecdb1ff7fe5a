/*
 * Starts the input hold and the delayed event together on entry, then polls for the event.
 */
#include "play/GraphActions/Common/Delay.h"

#include "session/GameController.h"

void Delay::OnEnter() {
    const float seconds = Get(Seconds);
    // Adds to the hold already pending: 0.5 plus 1 asks for 1.5.
    GameController::SetInputDelay(GameController::InputDelay() + seconds);
    _finished = SendEventDelayed(engine::fsm::EventId::Finished(), seconds);
}

void Delay::OnUpdate() {
    if (_finished.WasSent()) Finish();
}
