/*
 * Holds the scroll widgets: one hands a drag to an inner or an outer scroll view, one measures
 * drag speed, one glides the nearest child to the centre, one turns pages with scrollbars, and one
 * rolls a list by itself. They share a pattern: the pointer handlers record state such as a
 * target, a speed or a start position, and Update carries the motion on frame by frame. The
 * centring widget needs InitData before it has any positions to glide to, and the paging widget
 * needs Start for its page width and ActiveDragEvent for its input.
 */
#include "app/widgets/ScrollControls.h"

#include <algorithm>
#include <cmath>

#include "app/widgets/InputControl.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/SmoothDamp.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/engine/ui/UIProperties.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

using Engine::UI::PointerEventData;
using Engine::UI::RectTransform;
using Engine::UI::ScrollRect;

// Keeps the sign of the distance, so a drag to the left gives a negative speed. A drag that begins
// and ends before any frame time is added has zero seconds and yields 0 instead of a division by
// zero.
float DragSpeed(float distance, float seconds) { return seconds > 0.0f ? distance / seconds : 0.0f; }

namespace {

// The first touch's movement since the last frame (the pointer's when there is no touch).
Engine::Vector2 FrameMovement(const PointerEventData& e) {
    return Engine::Input::touchCount() > 0 ? Engine::Input::GetTouch(0).deltaPosition : e.delta;
}

void SetEnabled(ScrollRect* s, bool on) {
    if (s) s->setEnabled(on);
}

} // namespace

ScrollRect* VHScrollRect::targetScroll() const { return gameObject()->GetComponent<ScrollRect>(); }

// The path is resolved again on each call, and null comes back for an empty path, an unknown
// object or one without a ScrollRect, so callers check the result.
ScrollRect* VHScrollRect::parentScroll() const {
    Engine::GameObject* go = parentPath_.empty() ? nullptr : Engine::UI::ResolvePath(gameObject(), parentPath_);
    return go ? go->GetComponent<ScrollRect>() : nullptr;
}

// The first movement decides who owns the whole drag, and isSelf keeps that choice for OnDrag and
// OnEndDrag. With isVertical, a movement of (3, 10) goes to the inner view and (10, 3) to the
// parent; equal parts go to the parent, as both comparisons are strict. Both views are disabled
// first so that just the chosen one reacts.
void VHScrollRect::OnBeginDrag(PointerEventData& e) {
    ScrollRect* inner = targetScroll();
    ScrollRect* parent = parentScroll();
    SetEnabled(inner, false);
    SetEnabled(parent, false);
    Engine::Vector2 d = FrameMovement(e);
    bool innerTakes = isVertical ? std::fabs(d.x) < std::fabs(d.y) : std::fabs(d.x) > std::fabs(d.y);
    if (innerTakes) {
        isSelf = true;
        SetEnabled(inner, true);
        if (inner) inner->OnBeginDrag(e);
        return;
    }
    isSelf = false;
    SetEnabled(parent, true);
    if (parent) parent->OnBeginDrag(e);
    isDrag = true;
    // Start position and time are kept for parent drags alone, since OnEndDrag reports a speed for
    // no others.
    dragEventData = e.position.x;
    dragTime = 0.0f;
    HDragAction.Invoke();
}

void VHScrollRect::OnDrag(PointerEventData& e) {
    if (ScrollRect* s = isSelf ? targetScroll() : parentScroll()) s->OnDrag(e);
}

void VHScrollRect::OnEndDrag(PointerEventData& e) {
    if (isSelf) {
        if (ScrollRect* inner = targetScroll()) inner->OnEndDrag(e);
        // OnBeginDrag had disabled the parent for the length of the inner drag.
        SetEnabled(parentScroll(), true);
        return;
    }
    isDrag = false;
    if (auto* events = Framework::FrameworkEntry::Get<Framework::EventComponent>())
        events->FireNow(this, OnDragEndEventArgs::Create(DragSpeed(e.position.x - dragEventData, dragTime)));
    if (ScrollRect* parent = parentScroll()) parent->OnEndDrag(e);
}

void VHScrollRect::Update() {
    if (isDrag) dragTime += Engine::Time::deltaTime();
}

void VHScrollRect::ApplyProperties(const nlohmann::json& p) {
    Engine::UI::Read(p, "parentScroll", parentPath_);
    Engine::UI::Read(p, "isVertical", isVertical);
    Engine::UI::UIActions::Bind(p, "hDragAction", *gameObject(), HDragAction);
}

// Measures horizontal speed in the same way as VHScrollRect, but reports it through OnDragEnd and
// forwards the drag to no scroll view.
void TestScroll::OnBeginDrag(PointerEventData& e) {
    isDrag = true;
    dragEventData = e.position.x;
    dragTime = 0.0f;
}

void TestScroll::OnEndDrag(PointerEventData& e) {
    isDrag = false;
    OnDragEnd.Invoke(DragSpeed(e.position.x - dragEventData, dragTime));
}

void TestScroll::Update() {
    if (isDrag) dragTime += Engine::Time::deltaTime();
}

Engine::UI::Image* CenterOnChild_UGUI::MaskImage(size_t index) const {
    Engine::GameObject* go = index < ChildMasks.size() ? ChildMasks[index].get() : nullptr;
    return go ? go->GetComponent<Engine::UI::Image>() : nullptr;
}

// Works out, for each child, the content position along the scroll axis that puts that child in
// the middle of the view, then starts the glide to the first one. Run it again when children,
// sizes or spacing change, because the positions are stored and not followed.
void CenterOnChild_UGUI::InitData() {
    _curCenterChildIndex = _lastCenterChildIndex = 0;
    if (!maskPaths_.empty()) {
        ChildMasks.clear();
        for (const std::string& path : maskPaths_) ChildMasks.emplace_back(Engine::UI::ResolvePath(gameObject(), path));
    }
    _scrollView = gameObject()->GetComponent<ScrollRect>();
    if (!_scrollView) {
        Engine::Log::Error("错误：ScrollRect为空");
        return;
    }
    RectTransform* content = _scrollView->content();
    _content = content ? content->gameObject() : nullptr;
    if (!_content) return;
    auto* layout = _content->GetComponent<Engine::UI::LayoutGroup>();
    if (!layout) Engine::Log::Error("错误：LayoutGroup Component为空");
    // The first and last child can be centred only if the content may move past its normal edges.
    _scrollView->movementType = ScrollRect::MovementType::Unrestricted;
    _childrenPos.clear();
    Engine::Vector2 view = RectTransform::Of(gameObject())->rect().size();
    std::vector<Engine::Vector2> sizes;
    Engine::Transform& t = _content->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (RectTransform* rt = RectTransform::Of(t.GetChild(i)->gameObject())) sizes.push_back(rt->sizeDelta());
    // A dynamic_cast of a null layout gives null, so without a layout the branches below end in
    // their error message and no positions are stored.
    auto* grid = dynamic_cast<Engine::UI::GridLayoutGroup*>(layout);
    if (Dir == ScrollDir_UGUI::Vertical) {
        auto* vertical = dynamic_cast<Engine::UI::VerticalLayoutGroup*>(layout);
        if (vertical) {
            // Each step is the spacing plus half of both neighbours. With a view 300 high,
            // children of 100 and spacing 10, the first position is 50 - 150 = -100 and the second
            // -100 + 10 + 50 + 50 = 10.
            for (size_t i = 0; i < sizes.size(); ++i)
                _childrenPos.push_back(i == 0 ? sizes[0].y / 2 - view.y / 2
                                              : _childrenPos.back() + vertical->spacing + sizes[i].y / 2 + sizes[i - 1].y / 2);
        } else if (grid) {
            // Moves on by one cell per child, which fits a grid with a single column.
            for (size_t i = 0; i < sizes.size(); ++i)
                _childrenPos.push_back(i == 0 ? grid->cellSize.y / 2 - view.y / 2 : _childrenPos.back() + grid->cellSize.y + grid->spacing.y);
        } else {
            Engine::Log::Error("错误：Vertical ScrollView正在使用HorizontalLayoutGroup");
        }
    } else {
        auto* horizontal = dynamic_cast<Engine::UI::HorizontalLayoutGroup*>(layout);
        if (horizontal) {
            // The signs are reversed here, as the content moves left to show later children: with
            // a view 300 wide, children of 100 and spacing 10, the positions are 100, -10, -120.
            for (size_t i = 0; i < sizes.size(); ++i)
                _childrenPos.push_back(i == 0 ? view.x / 2 - sizes[0].x / 2
                                              : _childrenPos.back() - (horizontal->spacing + sizes[i].x / 2 + sizes[i - 1].x / 2));
        } else if (grid) {
            for (size_t i = 0; i < sizes.size(); ++i)
                _childrenPos.push_back(i == 0 ? view.x / 2 - grid->cellSize.x / 2 : _childrenPos.back() - (grid->cellSize.x + grid->spacing.x));
        } else {
            Engine::Log::Error("错误：Horizontal ScrollView正在使用VerticalLayoutGroup");
        }
    }
    if (!_childrenPos.empty()) SetCenterChild(0);
    // Index 0 equals the last index set above, so SetCenterChild alone would not report the first
    // centre.
    _isChangeCenter = true;
}

// Update does the actual glide and scaling. An index outside the stored positions leaves the old
// target in place but is still recorded and reported.
void CenterOnChild_UGUI::SetCenterChild(int index) {
    _isCentering = true;
    _isScaling = true;
    _curCenterChildIndex = index;
    if (index >= 0 && index < static_cast<int>(_childrenPos.size())) _targetPos = _childrenPos[static_cast<size_t>(index)];
    if (index != _lastCenterChildIndex) _isChangeCenter = true;
}

Engine::GameObject* CenterOnChild_UGUI::CurCenterChildItem() const {
    // The index is -1 between the start of a drag and its first movement, and whenever there are
    // no positions.
    if (!_content || _curCenterChildIndex < 0 || _curCenterChildIndex >= _content->transform().childCount()) return nullptr;
    return _content->transform().GetChild(_curCenterChildIndex)->gameObject();
}

void CenterOnChild_UGUI::CenterChanged(int index) {
    if (_centerChanged) _centerChanged(index);
}

// True only with exactly one mask per child, each having an image. Update relies on this when it
// uses the mask images without a null check.
bool CenterOnChild_UGUI::MaskCheck() const {
    if (ChildMasks.empty() || !_content || static_cast<int>(ChildMasks.size()) != _content->transform().childCount()) return false;
    for (size_t i = 0; i < ChildMasks.size(); ++i)
        if (!MaskImage(i)) return false;
    return true;
}

void CenterOnChild_UGUI::SetChildOpacity(Engine::UI::Image* image, float opacity) {
    // The colour becomes white, so a tint set on the mask is lost; setAlpha is used where the
    // masks are merely hidden.
    if (image) image->setColor({1, 1, 1, opacity});
}

float CenterOnChild_UGUI::ContentAxisPosition() const {
    if (!_content) return 0.0f;
    Engine::Vector3 p = _content->transform().localPosition();
    return Dir == ScrollDir_UGUI::Vertical ? p.y : p.x;
}

// Returns -1 without positions. At equal distance the lower index wins, because the comparison is
// strict.
int CenterOnChild_UGUI::NearestChild() const {
    int best = -1;
    float bestDistance = 0.0f, at = ContentAxisPosition();
    for (size_t i = 0; i < _childrenPos.size(); ++i) {
        float d = std::fabs(_childrenPos[i] - at);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void CenterOnChild_UGUI::OnBeginDrag(PointerEventData&) {
    // Stops the glide, which would otherwise pull the content back against the finger.
    _isCentering = false;
    _curCenterChildIndex = -1;
}

void CenterOnChild_UGUI::OnDrag(PointerEventData&) {
    _isScaling = true;
    _curCenterChildIndex = NearestChild();
    if (_curCenterChildIndex >= 0) _targetPos = _childrenPos[static_cast<size_t>(_curCenterChildIndex)];
    // Set on every drag event, so listeners may be told the same index repeatedly while dragging;
    // OnEndDrag reports just a change.
    _isChangeCenter = true;
}

void CenterOnChild_UGUI::OnEndDrag(PointerEventData&) {
    _curCenterChildIndex = NearestChild();
    if (_curCenterChildIndex >= 0) _targetPos = _childrenPos[static_cast<size_t>(_curCenterChildIndex)];
    _isCentering = true;
    if (_curCenterChildIndex != _lastCenterChildIndex) _isChangeCenter = true;
}

void CenterOnChild_UGUI::Update() {
    float dt = Engine::Time::deltaTime();
    // Reported before scaling and centring, and at most once a frame however many events came in.
    if (_isChangeCenter) {
        CenterChanged(_curCenterChildIndex);
        _isChangeCenter = false;
        _lastCenterChildIndex = _curCenterChildIndex;
    }
    if (_isScaling && _content) {
        Engine::Transform& t = _content->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            Engine::Transform* child = t.GetChild(i);
            Engine::Vector3 s = child->localScale();
            Engine::Vector3 goal = i == _curCenterChildIndex ? CenterChildScale : Engine::Vector3::one();
            // Lerp starts from the current scale each frame, so the change slows down near the
            // goal: with a ScaleSpeed of 5 and a frame of 0.02 s, f is 0.1 and a scale of 1 going
            // to 1.2 becomes 1.02.
            float f = ScaleSpeed * dt;
            child->setLocalScale({Engine::Mathf::Lerp(s.x, goal.x, f), Engine::Mathf::Lerp(s.y, goal.y, f), Engine::Mathf::Lerp(s.z, goal.z, f)});
        }
        // Remembers the setting at the start of the frame, since AddMask may be switched off
        // below.
        bool masked = AddMask;
        if (!AddMask) {
            for (size_t i = 0; i < ChildMasks.size(); ++i)
                if (Engine::UI::Image* m = MaskImage(i)) m->setAlpha(0.0f);
        } else if (MaskCheck()) {
            for (size_t i = 0; i < ChildMasks.size(); ++i) {
                Engine::UI::Image* m = MaskImage(i);
                float goal = static_cast<int>(i) == _curCenterChildIndex ? 0.0f : MaskOpacity;
                SetChildOpacity(m, Engine::Mathf::Lerp(m->alpha(), goal, OpacitySpeed * dt));
            }
        } else {
            Engine::Log::Error("错误：没有找到遮罩资源或者部分子组件缺少遮罩资源");
            // Switching masks off keeps the error from being logged again every frame; from the
            // next frame on, the masks that exist are made transparent.
            AddMask = false;
        }
        if (masked && _curCenterChildIndex >= 0 && static_cast<size_t>(_curCenterChildIndex) < ChildMasks.size())
            if (Engine::UI::Image* m = MaskImage(static_cast<size_t>(_curCenterChildIndex)); m && m->alpha() <= 0.01f) _isScaling = false;
    }
    if (_isCentering && _content) {
        Engine::Vector3 p = _content->transform().localPosition();
        // A reference into p, so the Lerp changes one axis and the other two are written back as
        // they were.
        float& axis = Dir == ScrollDir_UGUI::Vertical ? p.y : p.x;
        axis = Engine::Mathf::Lerp(axis, _targetPos, TransformSpeed * dt);
        // Lerp only approaches the target, so the glide needs a tolerance to end. The last step is
        // still written below.
        if (std::fabs(axis - _targetPos) < 0.01f) _isCentering = false;
        _content->transform().setLocalPosition(p);
    }
}

void CenterOnChild_UGUI::ApplyProperties(const nlohmann::json& p) {
    if (auto it = p.find("dir"); it != p.end())
        Dir = it->get<std::string>() == "Vertical" ? ScrollDir_UGUI::Vertical : ScrollDir_UGUI::Horizontal;
    Engine::UI::Read(p, "maskOpacity", MaskOpacity);
    Engine::UI::Read(p, "addMask", AddMask);
    Engine::UI::Read(p, "transformSpeed", TransformSpeed);
    Engine::UI::Read(p, "scaleSpeed", ScaleSpeed);
    Engine::UI::Read(p, "opacitySpeed", OpacitySpeed);
    Engine::UI::ReadVector3(p, "centerChildScale", CenterChildScale);
    // Only the paths are stored here; InitData turns them into objects, so it has to run
    // afterwards.
    Engine::UI::Read(p, "childMasks", maskPaths_);
}

Engine::UI::Scrollbar* ScrollControl::horizontalBar() const {
    Engine::GameObject* go = horizontalPath_.empty() ? nullptr : Engine::UI::ResolvePath(gameObject(), horizontalPath_);
    return go ? go->GetComponent<Engine::UI::Scrollbar>() : nullptr;
}

Engine::UI::Scrollbar* ScrollControl::VerticalBarOf(int page) const {
    // The two lists are paired by position and the shorter one sets the limit. An entry whose path
    // leads to no object is passed over in favour of a later one for the same page.
    for (size_t i = 0; i < m_VScrollIndexs.size() && i < verticalPaths_.size(); ++i)
        if (m_VScrollIndexs[i] == page)
            if (Engine::GameObject* go = Engine::UI::ResolvePath(gameObject(), verticalPaths_[i])) return go->GetComponent<Engine::UI::Scrollbar>();
    return nullptr;
}

int ScrollControl::PageOf(float value) const {
    return static_cast<int>(std::nearbyint(value / mPageWidth + 1.0f)); // halves to even
}

void ScrollControl::Start() {
    if (m_Num <= 1) Engine::Log::Error("参数错误:页面个数不对");
    // With fewer than two pages the bar counts as one page wide instead of dividing by zero.
    mPageWidth = m_Num > 1 ? 1.0f / static_cast<float>(m_Num - 1) : 1.0f;
    // A drag across the full screen width therefore moves the bar by m_Sensitive pages.
    mDragParam = m_Sensitive * mPageWidth;
    if (Engine::UI::Scrollbar* bar = horizontalBar()) mCurrentIndex = mTargetIndex = PageOf(bar->value());
}

// The input listeners capture this object and must not outlive it.
ScrollControl::~ScrollControl() { DisActiveDragEvent(); }

void ScrollControl::ActiveDragEvent() {
    // Drops earlier listeners first, so that repeated calls don't handle every event twice.
    DisActiveDragEvent();
    InputControl* input = InputControl::Instance();
    if (!input) return;
    downId_ = input->EVENT_MOUSE_DOWN.AddListener([this](Engine::Vector2 p) { OnPointerDown(p); });
    dragId_ = input->EVENT_MOUSE_DRAG.AddListener([this](Engine::Vector2 d) { OnPointerDrag(d); });
    upId_ = input->EVENT_MOUSE_UP.AddListener([this](Engine::Vector2 p) { OnPointerUp(p); });
    subscribed_ = true;
}

void ScrollControl::DisActiveDragEvent() {
    if (!subscribed_) return;
    subscribed_ = false;
    // The input object may already be gone, for instance when this runs from the destructor.
    if (InputControl* input = InputControl::Instance()) {
        input->EVENT_MOUSE_DOWN.RemoveListener(downId_);
        input->EVENT_MOUSE_DRAG.RemoveListener(dragId_);
        input->EVENT_MOUSE_UP.RemoveListener(upId_);
    }
}

void ScrollControl::OnPointerDown(Engine::Vector2 position) {
    Engine::UI::Scrollbar* bar = horizontalBar();
    mOldValue = bar ? bar->value() : 0.0f;
    mOldPosition = position;
    mCurrentIndex = PageOf(mOldValue);
    mVScrollBar = VerticalBarOf(mCurrentIndex);
    // The direction is left open only on pages with a vertical bar; elsewhere the gesture is
    // horizontal from the start.
    mNeedCaculate = mVScrollBar != nullptr;
    mIsScollV = false;
    // Stops a page glide or coasting still running from the last gesture, so the bar follows the
    // finger alone.
    mCanMove = false;
}

void ScrollControl::Move(Engine::Vector2 position) {
    Engine::Vector2 delta = position - mOldPosition;
    if (mNeedCaculate) {
        // The first movement fixes the direction until the next press. Equal parts count as
        // vertical, and so does a tap without movement.
        mIsScollV = !(std::fabs(delta.x) > std::fabs(delta.y));
        mNeedCaculate = false;
    }
    if (mIsScollV && mVScrollBar) {
        float before = mVScrollBar->value();
        mVScrollBar->setValue(before - delta.y / static_cast<float>(Engine::Screen::height()) * mVScrollBar->size());
        // The value is read back after setting it, so the speed is what the bar really moved.
        // Update uses it for coasting.
        mMoveSpeed = mVScrollBar->value() - before;
    } else if (Engine::UI::Scrollbar* bar = horizontalBar()) {
        float before = bar->value();
        // Dragging left raises the value: with mDragParam 0.5, half a screen to the left adds
        // 0.25.
        bar->setValue(before - mDragParam * delta.x / static_cast<float>(Engine::Screen::width()));
        mMoveSpeed = bar->value() - before;
    }
    mOldPosition = position;
}

// Move works with positions and advances mOldPosition, so the deltas add up to the pointer's
// place.
void ScrollControl::OnPointerDrag(Engine::Vector2 delta) { Move(mOldPosition + delta); }

void ScrollControl::OnPointerUp(Engine::Vector2 position) {
    Move(position);
    Engine::UI::Scrollbar* bar = horizontalBar();
    if (!mIsScollV && bar) {
        float moved = bar->value() - mOldValue;
        // With a page width of 0.5 and a limit of 0.3, a move of 0.2 is 0.4 of a page and turns
        // one page. One gesture turns at most one; below the limit the old target stays and the
        // bar glides back.
        if (std::fabs(moved) / mPageWidth > m_NextLimit) {
            mTargetIndex += moved > 0 ? 1 : -1;
            mTargetPosition = mPageWidth * static_cast<float>(mTargetIndex - 1);
        }
    }
    mCanMove = true;
}

void ScrollControl::SetNextIndex(int page) {
    mTargetIndex = page;
    // Without this, Update would coast the vertical bar of the last gesture instead of gliding to
    // the page. Page 3 with a width of 0.25 lies at 0.5.
    mIsScollV = false;
    mTargetPosition = mPageWidth * static_cast<float>(page - 1);
    mCanMove = true;
}

void ScrollControl::Update() {
    if (mCanMove) {
        if (mIsScollV && mVScrollBar) {
            target = -1.0f;
            isLerp = false;
            float raw = mVScrollBar->value() + mMoveSpeed;
            mVScrollBar->setValue(raw);
            // The unclamped sum is tested, since it shows an overshoot even if the bar limits its
            // own value.
            if (raw > 1.0f) {
                target = 1.0f;
                isLerp = true;
            } else if (raw < 0.0f) {
                target = 0.0f;
                isLerp = true;
            }
            // The speed drops by 0.1 per frame, regardless of frame time: 0.25 goes to 0.15, then
            // 0.05, then stops.
            float magnitude = std::fabs(mMoveSpeed) - 0.1f;
            mMoveSpeed = magnitude <= 0.0f ? 0.0f : std::copysign(magnitude, mMoveSpeed);
            if (magnitude <= 0.0f) mCanMove = false;
        } else if (Engine::UI::Scrollbar* bar = horizontalBar()) {
            // Close enough to the target, the bar snaps to it exactly, and only then does the
            // target page become the current one.
            if (std::fabs(bar->value() - mTargetPosition) < 0.01f) {
                bar->setValue(mTargetPosition);
                mCanMove = false;
                mCurrentIndex = mTargetIndex;
            } else {
                if (mTargetPosition < 0.0f) mTargetPosition = 0.0f;
                bar->setValue(Engine::SmoothDamp(bar->value(), mTargetPosition, mMoveSpeed, 0.2f, Engine::Mathf::Infinity,
                                                 Engine::Time::deltaTime()));
            }
        }
    }
    // Stands outside the mCanMove test so that the pull to the edge continues after coasting ends.
    // Each frame closes 5% of the gap: from 0.8 towards 1 the next value is 0.81.
    if (isLerp && mVScrollBar) mVScrollBar->setValue(mVScrollBar->value() + (target - mVScrollBar->value()) * 0.05f);
}

void ScrollControl::ApplyProperties(const nlohmann::json& p) {
    Engine::UI::Read(p, "hScrollBar", horizontalPath_);
    Engine::UI::Read(p, "vScrollBars", verticalPaths_);
    Engine::UI::Read(p, "vScrollIndexs", m_VScrollIndexs);
    // Start derives the page width and drag factor from these numbers, so later changes to num or
    // sensitive need Start to run again.
    Engine::UI::Read(p, "num", m_Num);
    Engine::UI::Read(p, "nextLimit", m_NextLimit);
    Engine::UI::Read(p, "sensitive", m_Sensitive);
}

Engine::UI::LoopListView* UIRoll::loopList() const {
    Engine::GameObject* go = Engine::UI::ResolvePath(gameObject(), listPath_);
    return go ? go->GetComponent<Engine::UI::LoopListView>() : nullptr;
}

Engine::UI::Scrollbar* UIRoll::scrollbar() const {
    Engine::GameObject* go = barPath_.empty() ? nullptr : Engine::UI::ResolvePath(gameObject(), barPath_);
    return go ? go->GetComponent<Engine::UI::Scrollbar>() : nullptr;
}

void UIRoll::Start() {
    Engine::UI::LoopListView* list = loopList();
    if (!list) return;
    list->InitListView(kItemCount, [this](Engine::UI::LoopListView& l, int index) -> Engine::UI::LoopListViewItem* {
        if (index < 0) return nullptr;
        Engine::UI::LoopListViewItem* item = l.NewListViewItem("skillItem");
        // refreshFunc is looked up whenever an item is requested, so it may be assigned after
        // Start. It receives the item's object but not its index.
        if (item && refreshFunc) refreshFunc(item->gameObject());
        return item;
    });
}

void UIRoll::Init() {
    if (Engine::UI::LoopListView* list = loopList()) list->SetListItemCount(kItemCount, true);
}

void UIRoll::Update() {
    if (!isRoll) return;
    // Lowers the bar by 0.01 per second, so a full run from 1 to 0 takes 100 seconds.
    if (Engine::UI::Scrollbar* bar = scrollbar()) bar->setValue(bar->value() - Engine::Time::deltaTime() / 100.0f);
}

void UIRoll::ApplyProperties(const nlohmann::json& p) {
    Engine::UI::Read(p, "loopList", listPath_);
    Engine::UI::Read(p, "scrollbar", barPath_);
}

} // namespace Kestrune
