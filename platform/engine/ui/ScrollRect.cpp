/*
 * Moves a content rectangle within a viewport through dragging, momentum, edge correction and
 * scrollbars. The drag handlers place the content relative to where the drag began, and LateUpdate
 * carries on the motion after release, samples the drag speed, and updates bars and listeners when
 * something changed. Bounds are compared in viewport space, where CalculateOffset tells how far
 * the content must move to cover the view again. Scrollbar input arrives through SetNormalized,
 * and bars are written back without notification so that the two do not trigger each other.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/SmoothDamp.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Put(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Damps a pull past the edge so that the result nears the view size but does not reach it. With a
// view of 550, a pull of 100 gives 50.
float RubberDelta(float overStretching, float viewSize) {
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

} // namespace

RectTransform* ScrollRect::content() const {
    if (!contentResolved_) {
        auto* self = const_cast<ScrollRect*>(this);
        // Set before the lookup, so the path is resolved once and a failed lookup is remembered
        // too. setContent or ApplyProperties changes the outcome.
        self->contentResolved_ = true;
        self->content_ = contentPath_.empty() ? nullptr : ResolvePath(gameObject(), contentPath_);
    }
    return RectTransform::Of(content_.get());
}

void ScrollRect::setContent(RectTransform* c) {
    contentResolved_ = true;
    content_ = c ? c->gameObject() : nullptr;
}

// Falls back to this object's own rectangle when the path is empty or leads to no RectTransform.
RectTransform* ScrollRect::viewport() const {
    if (!viewportPath_.empty())
        if (RectTransform* v = RectTransform::Of(ResolvePath(gameObject(), viewportPath_))) return v;
    return RectTransform::Of(gameObject());
}

Scrollbar* ScrollRect::horizontalScrollbar() const {
    GameObject* go = horizontalBarPath_.empty() ? nullptr : ResolvePath(gameObject(), horizontalBarPath_);
    return go ? go->GetComponent<Scrollbar>() : nullptr;
}

Scrollbar* ScrollRect::verticalScrollbar() const {
    GameObject* go = verticalBarPath_.empty() ? nullptr : ResolvePath(gameObject(), verticalBarPath_);
    return go ? go->GetComponent<Scrollbar>() : nullptr;
}

Rect ScrollRect::viewBounds() const {
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    auto corners = c->GetWorldCorners();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& w : corners) {
        Vector2 p = v->ScreenToLocal({w.x, w.y});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A content smaller than the view counts as view-sized around its pivot.
    Rect view = viewBounds();
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f, pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Get(view.size(), axis) - Get(size, axis);
        if (excess > 0.0f) {
            // Grows the bounds while holding the pivot's edge. For a view from -200 to 200 and
            // content from 100 to 200 with pivot 1, the excess is 300 and the centre moves from
            // 150 to 0, so the top stays at 200 and a short content rests there.
            Put(centre, axis, Get(centre, axis) - excess * (Get(pivot, axis) - 0.5f));
            Put(size, axis, Get(view.size(), axis));
        }
    }
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// Gives the correction needed once the content has moved by delta, or zero where the view stays
// covered. For a view from 0 to 100, content at 20 to 220 yields -20 and content at -150 to 50
// yields 50. The small tolerance keeps rounding noise from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view = viewBounds(), bounds = contentBounds();
    Vector2 min = bounds.min() + delta, max = bounds.max() + delta;
    if (horizontal) {
        float minOffset = view.xMin() - min.x, maxOffset = view.xMax() - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = view.yMin() - min.y, maxOffset = view.yMax() - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// A locked axis keeps its current value whatever the caller computed.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->setAnchoredPosition(position);
}

Vector2 ScrollRect::LocalCursor(Vector2 screen) const {
    RectTransform* v = viewport();
    return v ? v->ScreenToLocal(screen) : screen;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content()) return;
    pointerStart_ = LocalCursor(e.position);
    contentStart_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content()) return;
    // Measured from the start of the drag and not from the last event, so the content stays tied
    // to the cursor and errors do not add up.
    Vector2 position = contentStart_ + (LocalCursor(e.position) - pointerStart_);
    Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    // The offset has already put the content at the edge; elastic mode gives back the damped part
    // of the pull. In a view 550 wide, a gap of 100 shows as 50.
    if (movementType == MovementType::Elastic) {
        Rect view = viewBounds();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::Start() {
    // Guards against adding the listeners twice, which would handle each bar change twice.
    if (scrollbarsHooked_) return;
    scrollbarsHooked_ = true;
    if (Scrollbar* h = horizontalScrollbar()) h->onValueChanged.AddListener([this](float v) { SetNormalized(v, 0); });
    if (Scrollbar* v = verticalScrollbar()) v->onValueChanged.AddListener([this](float v2) { SetNormalized(v2, 1); });
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // A resting content outside its limits must enter as well, hence the test of the offset next
    // to the velocity.
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0.0f) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = Get(velocity_, axis);
            // Past the edge the spring replaces momentum on that axis, while the other axis can go
            // on coasting.
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0.0f) {
                float p = Get(position, axis);
                Put(position, axis, SmoothDamp(p, p + Get(offset, axis), v, elasticity, Mathf::Infinity, dt));
                if (std::fabs(v) < 1.0f) v = 0.0f;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: at a rate of
                // 0.25, a speed of 800 is 400 after half a second. Speeds below 1 are cut to zero,
                // as decay alone would not end the motion.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                Put(position, axis, Get(position, axis) + v * dt);
            } else {
                v = 0.0f;
            }
            Put(velocity_, axis, v);
        }
        // Momentum may have carried the new position past an edge, so it is pulled back before it
        // is written.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Blends the speed of this frame into the velocity used after release, at dt 0.02 by a fifth.
    // This must run before previousPosition_ is updated below, or the measured movement would be
    // zero.
    if (dragging_ && inertia && dt > 0.0f) {
        Vector2 fresh = (c->anchoredPosition() - previousPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10.0f);
    }
    Rect view = viewBounds(), bounds = contentBounds();
    Vector2 position = c->anchoredPosition();
    // Resizing the view or the content also counts as a change, so bars and listeners hear of it
    // without any scrolling.
    if (view != previousView_ || bounds != previousContent_ || position != previousPosition_) {
        UpdateScrollbars(CalculateOffset({}));
        onValueChanged.Invoke(normalizedPosition());
        previousView_ = view;
        previousContent_ = bounds;
        previousPosition_ = position;
    }
}

// Runs from 0 at the left end to 1 at the right end, and beyond that range while overscrolled.
// Content that fits the view is handled apart, since the divisor would be near zero.
float ScrollRect::horizontalNormalizedPosition() {
    Rect view = viewBounds(), bounds = contentBounds();
    if (bounds.width <= view.width + 0.001f) return view.xMin() > bounds.xMin() ? 1.0f : 0.0f;
    return (view.xMin() - bounds.xMin()) / (bounds.width - view.width);
}

// Here 1 is the top: with a view from 0 to 300 and content from -900 to 300, the result is 900 /
// 900.
float ScrollRect::verticalNormalizedPosition() {
    Rect view = viewBounds(), bounds = contentBounds();
    if (bounds.height <= view.height + 0.001f) return view.yMin() > bounds.yMin() ? 1.0f : 0.0f;
    return (view.yMin() - bounds.yMin()) / (bounds.height - view.height);
}

// Inverse of the normalized getters. With a view from 0 to 300 and content from -900 to 300, 900
// units are hidden; a value of 0.5 puts the lower edge at -450, a move of 450. Listeners are not
// called here, since LateUpdate notices the new position.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content();
    if (!c) return;
    Rect view = viewBounds(), bounds = contentBounds();
    float hidden = Get(bounds.size(), axis) - Get(view.size(), axis);
    float newMin = Get(view.min(), axis) - value * hidden;
    float delta = newMin - Get(bounds.min(), axis);
    if (std::fabs(delta) <= 0.01f) return;
    Vector2 position = c->anchoredPosition();
    Put(position, axis, Get(position, axis) + delta);
    bool keepH = horizontal, keepV = vertical;
    horizontal = vertical = true; // programmatic moves go through on either axis
    SetContentAnchoredPosition(position);
    horizontal = keepH;
    vertical = keepV;
    // Leftover momentum would otherwise carry the content away from the requested place.
    velocity_ = {};
}

// The handle shows the visible share and shrinks during overscroll: 300 of 1200 gives 0.25, and an
// offset of 60 lowers it to 0.2.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
    Rect view = viewBounds(), bounds = contentBounds();
    if (Scrollbar* h = horizontalScrollbar()) {
        h->setSize(bounds.width > 0 ? Mathf::Clamp01((view.width - std::fabs(offset.x)) / bounds.width) : 1.0f);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar()) {
        v->setSize(bounds.height > 0 ? Mathf::Clamp01((view.height - std::fabs(offset.y)) / bounds.height) : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::ApplyProperties(const nlohmann::json& p) {
    Read(p, "content", contentPath_);
    Read(p, "viewport", viewportPath_);
    Read(p, "horizontalScrollbar", horizontalBarPath_);
    Read(p, "verticalScrollbar", verticalBarPath_);
    Read(p, "horizontal", horizontal);
    Read(p, "vertical", vertical);
    Read(p, "elasticity", elasticity);
    Read(p, "inertia", inertia);
    Read(p, "decelerationRate", decelerationRate);
    ReadEnum(p, "movementType", movementType,
             {std::pair{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic},
              {"Clamped", MovementType::Clamped}});
    // Forces a new lookup of the content path, which also replaces a content given through
    // setContent.
    contentResolved_ = false;
    UIActions::Bind(p, "onValueChanged", *gameObject(), onValueChanged);
}

} // namespace Engine::UI
