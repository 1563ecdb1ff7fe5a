#pragma once
// The layout protocol. Elements report minimum, preferred and flexible sizes; controllers set
// sizes and places. A layout root (the topmost object of a chain of layout groups) is rebuilt at
// most once a frame, in the Layout phase:
//   1. widths: elements compute their horizontal input children first, then controllers set
//      widths parents first;
//   2. heights the same way, so a label's height can follow the width it was given.
// A negative flexible size means "not flexible"; a negative preferred size means "no preference".

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Called bottom-up before the widths are read; groups sum their children here.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minLayoutWidth() const = 0;
    virtual float preferredLayoutWidth() const = 0;
    virtual float flexibleLayoutWidth() const = 0;
    virtual float minLayoutHeight() const = 0;
    virtual float preferredLayoutHeight() const = 0;
    virtual float flexibleLayoutHeight() const = 0;
    /// Among several elements on one object, the highest priority that gives a value wins.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// Controls its children's rectangles (layout groups).
class ILayoutGroup : public ILayoutController {};
/// Controls its own rectangle (fitters); runs before the groups of the same object.
class ILayoutSelfController : public ILayoutController {};

/// A component laid out by the layout pass by its own rules (grids, tables): its Reposition runs
/// there when it asked for one.
class IDeferredLayout {
public:
    virtual ~IDeferredLayout() = default;
    virtual void DeferredReposition() = 0;
};

}  // namespace engine::ui
