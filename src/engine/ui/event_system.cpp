/*
 * Routes touches, wheel, gamepad and typed keys to widgets, once a frame. beginFrame lays out the
 * interface first, because every hit test of the frame reads that layout. Each touch then runs
 * through press, move and release on a Pointer that lives from frame to frame and remembers the
 * pressed widget, the dragger and the scroll view. Typed text is applied after the touches, so it
 * reaches a field selected in the same frame, and hover comes last. Widget callbacks go through
 * the scene's invoke.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/scroll_view.h"

namespace bf::ui {

namespace {

// The widget that handles a press on `o`: the nearest enabled selectable on it
// or above it, so a press on a button's label or icon belongs to the button.
Selectable* handlerFor(GameObject* o) {
    // Interactability is not tested here: an enabled but non-interactable widget still ends the
    // search, so a press on it does not pass to a parent widget.
    for (; o; o = o->parent())
        for (auto* s : o->getAll<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

ScrollView* scrollerFor(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* sv = o->get<ScrollView>(); sv && sv->enabled()) return sv;
    return nullptr;
}

bool usable(const Selectable* s) {
    return s && s->gameObject().activeInHierarchy() && s->isInteractable();
}

}  // namespace

Selectable* EventSystem::currentSelected() const {
    Selectable* s = selected_.get();
    return s && s->gameObject().activeInHierarchy() ? s : nullptr;
}

Selectable* EventSystem::focused() const {
    Selectable* s = focused_.get();
    return usable(s) ? s : nullptr;
}

GameObject* EventSystem::currentSelectedObject() const {
    Selectable* s = currentSelected();
    return s ? &s->gameObject() : nullptr;
}

void EventSystem::setSelected(Selectable* s) {
    Selectable* old = selected_.get();
    if (old == s) return;
    // Stored before the callbacks, so a handler that reads the selection sees the new one.
    selected_ = Ref<Selectable>(s);
    // Until the first beginFrame there is no scene to invoke through, so the callback runs
    // directly.
    auto call = [&](Selectable& c, const char* what, auto f) {
        if (scene_)
            scene_->invoke(c, what, f);
        else
            f();
    };
    if (old) call(*old, "deselect", [&] { old->deselect(); });
    if (s) call(*s, "select", [&] { s->select(); });
}

bool EventSystem::isPointerOverUi(int64_t fingerId) const {
    return std::find(overUi_.begin(), overUi_.end(), fingerId) != overUi_.end();
}

bool EventSystem::anyPointerOverUi() const { return !overUi_.empty(); }

void EventSystem::typeText(std::string utf8) {
    typed_.push_back({false, std::move(utf8), EditKey::Enter});
}

void EventSystem::pressKey(EditKey key) { typed_.push_back({true, {}, key}); }

bool EventSystem::wantsTextInput() const {
    auto* f = dynamic_cast<InputField*>(currentSelected());
    return f && f->isFocused() && f->isInteractable();
}

KeyboardType EventSystem::keyboardType() const {
    auto* f = dynamic_cast<InputField*>(currentSelected());
    return f ? f->keyboardType : KeyboardType::Default;
}

EventSystem::Pointer* EventSystem::pointer(int64_t id) {
    for (auto& p : pointers_)
        if (p.fingerId == id) return &p;
    return nullptr;
}

PointerEvent EventSystem::eventFor(const Pointer& p, const Selectable& target) const {
    PointerEvent e;
    e.fingerId = p.fingerId;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    // A target absent from the layout leaves the event's rect and scale at their defaults.
    if (const UiElement* el = layout_.find(target.gameObject())) {
        e.rect = el->rect;
        e.scale = el->scale;
    }
    return e;
}

void EventSystem::beginFrame(Scene& scene) {
    scene_ = &scene;
    // A selected widget whose object became inactive is cleared here, so that it hears deselect.
    if (selected_ && !currentSelected()) setSelected(nullptr);
    auto* input = scene.service<Input>();
    layout_ = layoutUi(scene, input ? input->screenSize() : layout_.screen);
    overUi_.clear();
    if (input) {
        for (const Touch& t : input->touches()) {
            Pointer* p = pointer(t.fingerId);
            bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            if (!p) {
                // Pressed and lifted between two frames still makes a click.
                if (t.phase == TouchPhase::Canceled) continue;
                pointers_.push_back({});
                p = &pointers_.back();
                p->fingerId = t.fingerId;
                // Steps back to where the touch began: at (110, 50) with a delta of (10, 0) the
                // press falls at (100, 50), and the move below delivers the other 10 pixels.
                p->pressPosition = p->position = t.position - t.deltaPosition;
                press(*p);
            }
            if (t.position != p->position) move(*p, t.position);
            if (hitTest(layout_, t.position).any()) overUi_.push_back(t.fingerId);
            if (lifted) release(*p, t.phase == TouchPhase::Canceled);
        }
        std::erase_if(pointers_, [&](const Pointer& p) {
            for (const Touch& t : input->touches())
                if (t.fingerId == p.fingerId)
                    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            return true;  // gone without an end: the input was reset
        });
        applyWheel(*input);
        applyPadFocus(*input);
    }
    applyKeyboard();
    updateHover();
}

void EventSystem::press(Pointer& p) {
    UiHit hit = hitTest(layout_, p.pressPosition);
    // An open list takes the whole press. The selection must stay as it is, since deselecting the
    // dropdown would hide the list before the release could choose an option.
    if (hit.blockedByList) {
        p.onList = true;
        p.listItem = hit.listItem;
        if (hit.listItem < 0) layout_.openList->dropdown->hide();
        return;
    }
    GameObject* over = hit.element ? hit.element->object : nullptr;
    Selectable* target = handlerFor(over);
    if (!usable(target)) target = nullptr;
    setSelected(target);
    // Recorded even without a target, so a drag that starts on the empty background of a scroll
    // view still scrolls it.
    p.scroller = Ref<ScrollView>(scrollerFor(over));
    if (!target) return;
    // A count rather than a flag: with two fingers on one widget, the first release leaves it at
    // 1, still pressed.
    ++*target->pressCount_;
    p.pressed = Ref<Selectable>(target);
    // Dropping the scroller keeps a widget that follows the finger from also scrolling the view
    // around it.
    if (target->dragsItself()) {
        p.dragger = Ref<Selectable>(target);
        p.scroller = {};
    }
    PointerEvent e = eventFor(p, *target);
    scene_->invoke(*target, "pointerDown", [&] { target->pointerDown(e); });
}

void EventSystem::move(Pointer& p, Vec2 to) {
    Vec2 from = p.position;
    p.position = to;
    if (Selectable* d = p.dragger.get()) {
        if (usable(d)) {
            PointerEvent e = eventFor(p, *d);
            scene_->invoke(*d, "drag", [&] { d->drag(e); });
        }
        return;
    }
    ScrollView* sv = p.scroller.get();
    if (!sv) return;
    const UiElement* el = layout_.find(sv->gameObject());
    if (!p.scrolling) {
        // A threshold of 12 reference units at scale 1.5 is 18 pixels.
        float threshold = dragThreshold * (el ? el->scale : 1);
        if ((to - p.pressPosition).length() < threshold) return;
        // The finger is scrolling, not pressing: the press ends without a click.
        p.scrolling = true;
        releasePress(p, false);
        // Measuring from the press makes up for the distance held back by the threshold: a finger
        // 20 pixels up when it crosses scrolls by 20, not just by its last step.
        from = p.pressPosition;
    }
    sv->scrollBy(to.y - from.y);
}

void EventSystem::release(Pointer& p, bool canceled) {
    if (p.onList) {
        const auto& list = layout_.openList;
        // An option is chosen only if the finger lifts on the one it pressed; sliding to another
        // chooses nothing and leaves the list open.
        if (!canceled && list && p.listItem >= 0 &&
            hitTest(layout_, p.position).listItem == p.listItem) {
            Dropdown* d = list->dropdown;
            // Hidden first, so handlers of the value change find the list already closed.
            d->hide();
            int item = p.listItem;
            scene_->invoke(*d, "onValueChanged", [&] { d->setValue(item); });
        }
        return;
    }
    bool click = false;
    if (Selectable* s = p.pressed.get(); s && !canceled && usable(s)) {
        UiHit hit = hitTest(layout_, p.position);
        // Compares handlers, not elements: pressing a button's label and lifting on its icon is
        // still a click.
        click = hit.element && handlerFor(hit.element->object) == s;
    }
    releasePress(p, click);
    p.dragger = {};
}

void EventSystem::releasePress(Pointer& p, bool click) {
    Selectable* s = p.pressed.get();
    // Cleared before the callbacks, so each press ends once. After a scroll has ended the press,
    // the final release finds null here and sends nothing.
    p.pressed = {};
    if (!s) return;
    // Every pointer down gets its pointer up, even on a widget hidden meanwhile:
    // a hold control must always hear the release.
    --*s->pressCount_;
    PointerEvent e = eventFor(p, *s);
    scene_->invoke(*s, "pointerUp", [&] { s->pointerUp(e); });
    // Tested again because the pointerUp handler may have hidden or disabled the widget.
    if (click && usable(s)) scene_->invoke(*s, "click", [&] { s->click(e); });
}

void EventSystem::applyWheel(Input& input) {
    wheelOverUi_ = false;
    if (input.wheel() == 0 || !hover_) return;
    UiHit hit = hitTest(layout_, *hover_);
    if (!hit.any()) return;
    // Set before looking for a scroll view, so the wheel is claimed over a plain panel or an open
    // list too.
    wheelOverUi_ = true;
    if (!hit.element) return;
    if (ScrollView* sv = scrollerFor(hit.element->object)) {
        const UiElement* el = layout_.find(sv->gameObject());
        // Scaled to pixels, like the finger's drag: a wheel of 1 with sensitivity 40 at scale 1.5
        // scrolls by -60.
        sv->scrollBy(-input.wheel() * sv->scrollSensitivity * (el ? el->scale : 1));
    }
}

void EventSystem::applyPadFocus(Input& input) {
    // A finger or the mouse takes over from the pad (its own tapping finger aside).
    for (const Touch& t : input.touches())
        if (t.fingerId != Input::kPadFinger && t.phase == TouchPhase::Began) focused_ = {};
    const UiElement* from = nullptr;
    if (Selectable* f = focused()) {
        from = layout_.find(f->gameObject());
        // With no starting element, the next d-pad move begins again at the first button in
        // reading order.
        if (from && !focusable(layout_, *from)) from = nullptr;  // hidden or covered meanwhile
        if (!from) focused_ = {};
    }
    const std::pair<Key, FocusMove> moves[] = {{Key::NavLeft, FocusMove::Left},
                                               {Key::NavRight, FocusMove::Right},
                                               {Key::NavUp, FocusMove::Up},
                                               {Key::NavDown, FocusMove::Down}};
    for (auto [key, move] : moves) {
        if (!input.pressed(key)) continue;
        if (const UiElement* to = nextFocus(layout_, from, move)) {
            focused_ = Ref<Selectable>(to->parts.button);
            // Two directions pressed in one frame chain: Down continues from the button that Left
            // reached.
            from = to;
        }
    }
    // Read after the moves, so Confirm in the same frame clicks the newly focused button. It gets
    // a click alone, without pointerDown or pointerUp.
    Selectable* f = focused();
    if (f && input.pressed(Key::Confirm)) {
        PointerEvent e;
        e.fingerId = Input::kPadFinger;
        if (from) {
            e.position = e.pressPosition = from->rect.center();
            e.rect = from->rect;
            e.scale = from->scale;
        }
        scene_->invoke(*f, "click", [&] { f->click(e); });
    }
    // Asked again after the click, whose handler may have hidden the button or cleared the focus.
    input.setConfirmTakenByInterface(focused() != nullptr);
}

void EventSystem::applyKeyboard() {
    // Emptied before the loop, so text or keys queued by a handler wait for the next frame instead
    // of growing the vector being walked.
    auto typed = std::exchange(typed_, {});
    for (auto& t : typed) {
        // Looked up for each entry, because Enter clears the selection: of "ab", Enter, "c", the
        // "c" is dropped unless a handler has selected another field.
        auto* f = dynamic_cast<InputField*>(currentSelected());
        if (!f || !f->isFocused()) continue;
        if (!t.isKey) {
            scene_->invoke(*f, "onValueChanged", [&] { f->insert(t.text); });
        } else if (t.key == EditKey::Enter) {
            // Clearing the selection ends the edit through deselect, so selection and field focus
            // end together.
            scene_->invoke(*f, "onEndEdit", [&] { setSelected(nullptr); });
        } else {
            scene_->invoke(*f, "onValueChanged", [&] { f->key(t.key); });
        }
    }
}

void EventSystem::updateHover() {
    Selectable* now = nullptr;
    hoveredListItem_ = -1;
    if (hover_) {
        UiHit hit = hitTest(layout_, *hover_);
        hoveredListItem_ = hit.listItem;
        if (hit.element) now = handlerFor(hit.element->object);
        if (!usable(now)) now = nullptr;
    }
    if (Selectable* old = hovered_.get(); old && old != now) *old->hovered_ = false;
    hovered_ = Ref<Selectable>(now);
    if (now) *now->hovered_ = true;
}

int EventSystem::highlightedListItem() const {
    // The option a finger pressed wins over the one under the cursor, even after the finger slides
    // off it.
    for (auto& p : pointers_)
        if (p.onList && p.listItem >= 0) return p.listItem;
    return hoveredListItem_;
}

}  // namespace bf::ui
