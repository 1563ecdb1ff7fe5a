#pragma once
// The source of navigation input that the focus manager asks once a frame.

namespace VelmoraNet::UserInterface {

class UINavigationManager;

class UINavigationInput {
public:
    virtual ~UINavigationInput() = default;
    /// Reads the frame's input and calls the manager's navigation operations.
    virtual void ProcessInput(UINavigationManager& navigationManager) = 0;
};

}  // namespace VelmoraNet::UserInterface
