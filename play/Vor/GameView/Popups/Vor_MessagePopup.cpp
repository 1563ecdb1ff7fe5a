/*
 * Shows one message at a time, with its text, picture and answers, and passes the answer to the
 * callback given with it. A Show method lays the message out through Initialize, subscribes to the
 * button controller's events for its kind and stores the callback. Meanwhile CoroutineShow waits a
 * frame, moves the camera if the message points at a place on the board, and calls Appear, which
 * fades the text in and starts the input delay. Hide stops that routine and either fades out or
 * deactivates the object at once.
 */
#include "play/Vor/GameView/Popups/Vor_MessagePopup.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "play/Vor/Localization/Vor_LocalizationPacket.h"
#include "session/GameController.h"

using Qor::Common::AudioController;
using Qor::Common::CameraController;
using Qor::Common::PersistantGameObject;
using Qor::Common::SoundID;
using Pivot = Qor::Common::PopupPlacement::PopupCenterOn;

namespace {

void SetShown(engine::ui::UIWidget* widget, bool shown) {
    if (widget) widget->gameObject()->SetActive(shown);
}

void SetLocalX(engine::Component* c, float x) {
    if (!c) return;
    glm::vec3 p = c->transform()->localPosition();
    p.x = x;
    c->transform()->setLocalPosition(p);
}

}  // namespace

// --- showing ---

void Vor_MessagePopup::ApplyTextSize() {
    if (PersistantGameObject* root = PersistantGameObject::Instance())
        root->ContollerSetTextSize(
            QorPlayerPrefs::GetString(PersistantGameObject::kPrefFont, PersistantGameObject::kDefaultTextSize));
}

void Vor_MessagePopup::ShowText(const LocalizationPacket& message) {
    // The key is recorded even when there is no text widget to show it.
    _shownKey = message.KeyOrEmpty();
    Qor::Common::LocalizedTextWidget* text = _localizedText.get();
    if (!text) return;
    // UpdateLocalization is overloaded. The cast picks the ILocalizedMessage version for the
    // derived packet, which the plain reference type would otherwise send to the base version.
    if (const auto* packet = dynamic_cast<const Vor_LocalizationPacket*>(&message))
        text->UpdateLocalization(static_cast<const Qor::Common::ILocalizedMessage*>(packet));
    else
        text->UpdateLocalization(&message);
}

void Vor_MessagePopup::LayoutPorthole(const PopupStyle& style, const PopupPlacement& placement) {
    // All four pictures start hidden, so nothing from the previous message remains when this one
    // uses another pivot or no picture. The casts give the list a single element type.
    for (engine::ui::UIWidget* w : {static_cast<engine::ui::UIWidget*>(_spriteIconInside.get()),
                                    static_cast<engine::ui::UIWidget*>(_spriteIconOutside.get()),
                                    static_cast<engine::ui::UIWidget*>(_spriteExtraInside.get()),
                                    static_cast<engine::ui::UIWidget*>(_spriteExtraOutside.get())})
        SetShown(w, false);

    // A world position counts as a picture even without a sprite, since the board itself is then
    // shown behind the icon.
    const bool hasPicture = placement.UseWorldPosition || style.NodeSprite != nullptr;
    engine::ui::UISprite* icon = nullptr;
    engine::ui::UISprite* extra = nullptr;
    if (placement.Pivot == Pivot::Porthole && hasPicture) icon = _spriteIconInside.get(), extra = _spriteExtraInside.get();
    if (placement.Pivot == Pivot::OutsideIcon && hasPicture)
        icon = _spriteIconOutside.get(), extra = _spriteExtraOutside.get();

    if (placement.Pivot == Pivot::Porthole)
        if (engine::ui::UISprite* inside = _spriteIconInside.get()) {
            const bool defaultSize = QorPlayerPrefs::GetString(PersistantGameObject::kPrefFont,
                                                               PersistantGameObject::kDefaultTextSize) ==
                                     PersistantGameObject::kDefaultTextSize;
            // Placed before CoroutineShow runs, which measures the icon's position to aim the
            // camera. Any text size but the default moves the icon further left, from -251 to
            // -332.
            inside->transform()->setLocalPosition({defaultSize ? -251.0f : -332.0f, 0.0f, 0.0f});
        }
    if (icon) {
        SetShown(icon, true);
        icon->setSprite(style.NodeSprite);
        // Scales the sprite's world width to interface units and drops the fraction. A sprite as
        // wide as kIconWorldWidth gets kIconWidth, one half as wide gets half of it; without a
        // sprite the full kIconWidth is used.
        const float width =
            style.NodeSprite ? static_cast<float>(static_cast<int>(style.NodeSprite->size().x / kIconWorldWidth * kIconWidth))
                             : kIconWidth;
        icon->SetDimensions(width, icon->height());
    }
    if (extra && placement.UseWorldPosition && style.SpriteExtraName && !style.SpriteExtraName->empty()) {
        SetShown(extra, true);
        extra->setSpriteName(*style.SpriteExtraName);
    }

    if (engine::ui::UILabel* label = _textLabel.get()) {
        const engine::ui::UIWidget* box = _widgetBackground.get();
        if (placement.Pivot == Pivot::Porthole) {
            SetLocalX(label, 70.0f);
            // The label gives up room to the picture on its left: in a box 700 wide it is 540 wide
            // and shifted right by 70, while without the porthole it is 630 wide and centred. The
            // fixed widths serve when there is no box.
            label->SetDimensions(box ? box->width() - 160.0f : 504.0f, label->height());
            label->setAlignment(engine::ui::TextAlignment::Left);
        } else {
            SetLocalX(label, 0.0f);
            label->SetDimensions(box ? box->width() - 70.0f : 590.0f, label->height());
            label->setAlignment(engine::ui::TextAlignment::Center);
        }
        label->UpdateAnchors();
    }
}

// Common start of the Show methods. It leaves the buttons and callbacks alone; the caller sets
// those up right after, before the routine started here gets as far as Appear.
void Vor_MessagePopup::Initialize(const LocalizationPacket& message, const PopupStyle& style,
                                  const PopupPlacement& placement) {
    // A faded hide still running would deactivate this message: it stops here, and its input
    // delay is added as if it had ended.
    if (_coroutineFade.IsRunning()) {
        StopCoroutine(_coroutineFade);
        GameController::SetInputDelay(GameController::InputDelay() + kFadeInputDelaySeconds);
    }
    _coroutineFade = {};
    // An older show still waiting for its frame or its camera move would otherwise call Appear for
    // this message too early.
    if (_coroutineShow) StopCoroutine(_coroutineShow);

    ApplyTextSize();
    if (engine::ui::UIRect* bg = _messageBG.get()) {
        const bool thai = QorPlayerPrefs::GetString(PersistantGameObject::kPrefLanguage,
                                                    PersistantGameObject::kDefaultLanguage) == "th";
        // Thai moves both edges up by 8. The height is unchanged, since 28 to -12 and 20 to -20
        // both span 40; the horizontal offsets are kept.
        const float top = thai ? 28.0f : 20.0f, bottom = thai ? -12.0f : -20.0f;
        bg->SetOffsets({bg->offsetMin().x, bottom}, {bg->offsetMax().x, top});
    }
    ShowText(message);
    LayoutPorthole(style, placement);
    // Copied because CoroutineShow reads it in later frames, when the caller's placement may be
    // gone. The style is used up in this call and need not be kept.
    _placement = placement;

    // Activated before the routine is started further down, as a routine needs an active object to
    // run on.
    gameObject()->SetActive(true);
    if (engine::ui::TweenAlpha* tween = _tweenAlpha.get()) {
        // The tween is held at its start until Appear plays it, so the text does not fade in while
        // the camera is still moving.
        tween->setEnabled(false);
        tween->ResetToStart();
    }
    const bool outside = placement.UseWorldPosition && placement.Pivot == Pivot::OutsideIcon;
    transform()->setLocalPosition({0.0f, outside ? 35.0f : 100.0f, 0.0f});
    _coroutineShow = StartCoroutine(CoroutineShow());
}

engine::Routine Vor_MessagePopup::CoroutineShow() {
    // The wait lets the Show method that called Initialize finish its buttons and callback before
    // Appear can open the input.
    co_await engine::NextFrame{};
    if (!_placement.UseWorldPosition) {
        Appear();
        co_return;
    }
    engine::Camera* board = engine::Camera::main();
    auto* root = GetComponentInParent<engine::ui::UIRoot>();
    engine::Camera* ui = root ? root->camera() : nullptr;
    engine::Transform* focus = CameraController::FocalPoint();
    engine::ui::UISprite* icon = _placement.Pivot == Pivot::Porthole ? _spriteIconInside.get() : _spriteIconOutside.get();
    // Without one of these the camera cannot be aimed, so the message appears where it is instead
    // of being lost.
    if (!board || !ui || !focus || !icon) {
        Appear();
        co_return;
    }
    // Where the world position must stand on the board so that it shows behind the icon.
    engine::Transform* reference = transform()->parent() ? transform()->parent() : transform();
    // Offset in viewport units from the icon to the reference. With the reference at x 0.5 and the
    // icon at 0.3, d.x is 0.2, so the camera aims 0.2 of the view to the right of the world
    // position, which then stands that much left, behind the icon.
    const glm::vec3 d = ui->WorldToViewportPoint(reference->position()) - ui->WorldToViewportPoint(icon->transform()->position());
    const glm::vec3 rememberedFocus = focus->position();
    const float rememberedZoom = CameraController::ZoomPercentage();
    const glm::vec3 world = _placement.WorldPosition;
    // The offset depends on the camera's view, so the target is worked out from the view at zoom
    // 1, near where the move will end. The camera is then put back, with no wait in between, so
    // that the visible move starts from where the player left it.
    CameraController::SnapCameraTo(board->ViewportToWorldPoint(board->WorldToViewportPoint(world) + d), 1.0f);
    const glm::vec3 target = board->ViewportToWorldPoint(board->WorldToViewportPoint(world) + d);
    CameraController::SnapCameraTo(rememberedFocus, rememberedZoom);

    // Shared: the rig may report the end after this routine was stopped by a newer show.
    auto moved = std::make_shared<bool>(false);
    CameraController::MoveCameraTo(target, kCameraMoveSeconds, 1.0f, [moved] { *moved = true; });
    // A move that is superseded reports its end too; a rig that is gone never does.
    co_await engine::WaitUntil{[moved] { return *moved || !CameraController::IsCameraMoving(); }};
    Appear();
}

void Vor_MessagePopup::Appear() {
    if (engine::ui::TweenAlpha* tween = _tweenAlpha.get()) {
        tween->ResetToStart();
        tween->PlayForward();
    }
    AudioController::PlaySound(SoundID::TextAppears_Text);
    gameObject()->SetActive(true);
    // The input delay counts from the moment the message appears, not from the Show call, so a
    // long camera move does not use it up.
    if (Vor_MessageButtonController* c = _buttonController.get()) c->StartInputDelay();
}

// Drops the handlers of every kind of message, because the kinds share events. A leftover
// OnMessageResult would also fire on the cancel choice of a multiple-choice message.
void Vor_MessagePopup::Unsubscribe() {
    Vor_MessageButtonController* c = _buttonController.get();
    if (!c) return;
    c->MessageProgress.Remove(this, &Vor_MessagePopup::OnMessageProgress);
    c->MessageResult.Remove(this, &Vor_MessagePopup::OnMessageResult);
    c->MessageResult.Remove(this, &Vor_MessagePopup::OnCancelChoice);
    c->MessageMultipleChoiceResult.Remove(this, &Vor_MessagePopup::OnMultipleChoiceResult);
    c->MessageChallengeResult.Remove(this, &Vor_MessagePopup::OnChallengeResult);
    c->MessageChallengeValueChanged.Remove(this, &Vor_MessagePopup::OnChallengeValueChanged);
}

void Vor_MessagePopup::ShowNormalMessage(const LocalizationPacket& message, const PopupStyle& style,
                                         const PopupPlacement& placement, ProgressDelegate progressCallback) {
    Initialize(message, style, placement);
    Unsubscribe();
    Vor_MessageButtonController* c = _buttonController.get();
    if (c) {
        c->MessageProgress.Add(this, &Vor_MessagePopup::OnMessageProgress);
        c->InitializeEmpty();
    }
    _progressCallback = std::move(progressCallback);
}

void Vor_MessagePopup::ShowConfirmCancelMessage(const LocalizationPacket& message,
                                                const ConfirmCancelLocalization& popupLocalization,
                                                const PopupStyle& style, const PopupPlacement& placement,
                                                DecisionDelegate decisionCallback) {
    Initialize(message, style, placement);
    Unsubscribe();
    if (Vor_MessageButtonController* c = _buttonController.get()) {
        c->MessageResult.Add(this, &Vor_MessagePopup::OnMessageResult);
        c->InitializeConfirmCancel(popupLocalization);
    }
    _decisionCallback = std::move(decisionCallback);
}

void Vor_MessagePopup::ShowMultipleChoiceMessage(const LocalizationPacket& message, const PopupStyle& style,
                                                 const PopupPlacement& placement, Choices choices,
                                                 const MessageChoiceItem* cancelChoice,
                                                 ChoiceSelectedDelegate choiceCallback) {
    Initialize(message, style, placement);
    Unsubscribe();
    if (Vor_MessageButtonController* c = _buttonController.get()) {
        c->MessageMultipleChoiceResult.Add(this, &Vor_MessagePopup::OnMultipleChoiceResult);
        c->MessageResult.Add(this, &Vor_MessagePopup::OnCancelChoice);
        // More than four answers, the cancel choice included, need a higher position. This must
        // follow Initialize, which has just set the usual one.
        if (c->InitializeMultipleChoice(choices, cancelChoice) > 4)
            transform()->setLocalPosition({0.0f, 200.0f, 0.0f});
    }
    _choiceSelectedCallback = std::move(choiceCallback);
    // Moved only now, since the controller read the list above. Choices that were not offered stay
    // in it, so the button index still fits.
    _items = std::move(choices);
}

void Vor_MessagePopup::ShowChallengeMessage(const LocalizationPacket& message, const PopupStyle& style,
                                            const PopupPlacement& placement, ChallengeResultDelegate resultCallback,
                                            ChallengeValueChangedDelegate valueChangedCallback) {
    Initialize(message, style, placement);
    Unsubscribe();
    if (Vor_MessageButtonController* c = _buttonController.get()) {
        c->MessageChallengeResult.Add(this, &Vor_MessagePopup::OnChallengeResult);
        c->MessageChallengeValueChanged.Add(this, &Vor_MessagePopup::OnChallengeValueChanged);
        c->InitializeChallenge();
    }
    _challengeCallback = std::move(resultCallback);
    _challengeValueChangedCallback = std::move(valueChangedCallback);
}

// --- answers ---

namespace {
/// One-shot: the callback is cleared before it is called.
template <class F, class... A>
void CallOnce(F& callback, A&&... args) {
    // Taken out before the call because the callback may show the next message, which stores a new
    // callback in the same member; clearing it afterwards would lose that one. The explicit null
    // is needed as a moved-from std::function has no guaranteed state.
    F fn = std::move(callback);
    callback = nullptr;
    if (fn) fn(std::forward<A>(args)...);
}
}  // namespace

void Vor_MessagePopup::OnMessageProgress() { CallOnce(_progressCallback); }

void Vor_MessagePopup::OnMessageResult(bool result) {
    AudioController::PlaySound(SoundID::UI_Button2);
    CallOnce(_decisionCallback, result);
}

void Vor_MessagePopup::OnMultipleChoiceResult(int index) {
    // The shared pointer keeps the choice alive after the list is cleared. An index outside the
    // list yields null, the same value a cancel gives.
    std::shared_ptr<MessageChoiceItem> choice =
        index >= 0 && static_cast<std::size_t>(index) < _items.size() ? _items[static_cast<std::size_t>(index)] : nullptr;
    // Cleared before the callback, which may show another multiple-choice message and fill the
    // list again.
    _items.clear();
    CallOnce(_choiceSelectedCallback, std::move(choice));
}

// The callback learns of a cancel by receiving a null choice.
void Vor_MessagePopup::OnCancelChoice(bool) {
    _items.clear();
    CallOnce(_choiceSelectedCallback, nullptr);
}

void Vor_MessagePopup::OnChallengeResult() { CallOnce(_challengeCallback); }

void Vor_MessagePopup::OnChallengeValueChanged(int delta) {
    AudioController::PlaySound(SoundID::UI_Button1);
    // Not one-shot, unlike the answers: it is called for each step until the message is replaced
    // or the callbacks are cleared.
    if (_challengeValueChangedCallback) _challengeValueChangedCallback(delta);
}

// --- hiding ---

void Vor_MessagePopup::ClearCallbacks() {
    _decisionCallback = nullptr;
    _choiceSelectedCallback = nullptr;
    _challengeCallback = nullptr;
    _challengeValueChangedCallback = nullptr;
    _progressCallback = nullptr;
}

// Stopping the show routine comes first in either case, or a message still waiting for the camera
// would appear after being hidden.
void Vor_MessagePopup::Hide(bool tween, bool hideChildren) {
    if (hideChildren)
        if (Vor_MessageButtonController* c = _buttonController.get()) c->HideAll();
    if (_coroutineShow) StopCoroutine(_coroutineShow);
    _coroutineShow = {};
    if (tween && gameObject()->activeInHierarchy()) {
        // A fade already running is left to finish, so repeated calls neither restart it nor add
        // its input delay twice.
        if (!_coroutineFade.IsRunning()) _coroutineFade = StartCoroutine(CoroutineFadeOut());
        return;
    }
    // An immediate hide also ends a fade in progress, and then no input delay is added.
    if (_coroutineFade) StopCoroutine(_coroutineFade);
    _coroutineFade = {};
    gameObject()->SetActive(false);
}

engine::Routine Vor_MessagePopup::CoroutineFadeOut() {
    if (engine::ui::TweenAlpha* tween = _tweenAlpha.get()) {
        tween->PlayReverse();
        co_await engine::WaitWhile{[this] { return IsTweening(); }};
    }
    // Added on top of whatever delay is already set, so a longer one is not shortened. Initialize
    // adds the same amount when it cuts a fade off.
    GameController::SetInputDelay(GameController::InputDelay() + kFadeInputDelaySeconds);
    gameObject()->SetActive(false);
}

bool Vor_MessagePopup::IsTweening() const {
    const engine::ui::TweenAlpha* tween = _tweenAlpha.get();
    // A tween that is disabled or inactive counts as finished, so the fade routine does not wait
    // for one that cannot advance.
    return tween && tween->gameObject()->activeInHierarchy() && tween->enabled();
}

void Vor_MessagePopup::SetTextSize(int fontSize, int widthSize, float ySpacing) {
    // LayoutPorthole derives the label's width from this box, so the label takes up a new width
    // the next time a message is laid out.
    if (engine::ui::UIWidget* box = _widgetBackground.get()) box->SetDimensions(static_cast<float>(widthSize), box->height());
    if (engine::ui::UILabel* label = _textLabel.get()) {
        label->setSpacing({label->spacing().x, ySpacing});
        label->setFontSize(fontSize);
    }
}

void Vor_MessagePopup::OnDestroy() {
    ClearCallbacks();
    _items.clear();
    // The controller's events hold handlers bound to this object, so they must be removed before
    // it is gone.
    Unsubscribe();
}
