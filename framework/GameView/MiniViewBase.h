#pragma once
// MiniViewBase<>: one clickable entry of a drawer; MiniViewBase<T> binds it to a record of type T.
// Setting the same record again does nothing; any other value (null included) is loaded.
// (The plain entry is the template's `void` case, so both can carry the one name.)

#include <memory>
#include <type_traits>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Qor::Common {

template <class T = void>
class MiniViewBase;

template <>
class MiniViewBase<void> : public engine::Behaviour {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Method("OnMiniViewButtonClicked", &MiniViewBase::OnMiniViewButtonClicked);
    }

    using ViewClickedDelegate = engine::Event<MiniViewBase<>*>;
    ViewClickedDelegate ViewClicked;

    /// Bound to the view's button in the template.
    void OnMiniViewButtonClicked() {
        if (ViewClicked.HasListeners()) ViewClicked.Invoke(this);
    }
};

template <class T>
class MiniViewBase : public MiniViewBase<void> {
public:
    const T& Model() const { return _model; }
    void SetModel(T value) {
        if (!IsNull(_model) && Equal(_model, value)) return;
        _model = std::move(value);
        LoadModel();
    }

protected:
    /// Shows the record.
    virtual void LoadModel() = 0;
    T _model{};

private:
    static bool IsNull(const T& v) {
        if constexpr (requires { v == nullptr; }) return v == nullptr;
        else return false;
    }
    /// The record's own equality: through pointers to it, or of the values themselves.
    static bool Equal(const T& a, const T& b) {
        if constexpr (std::is_pointer_v<T> || requires { *a == *b; }) {
            if constexpr (requires { *a == *b; }) return !IsNull(b) && *a == *b;
            else return a == b;
        } else {
            return a == b;
        }
    }
};

}  // namespace Qor::Common
