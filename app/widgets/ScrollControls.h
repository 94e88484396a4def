#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/UIEvent.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Engine::UI {
class Image;
class LoopListView;
class ScrollRect;
class Scrollbar;
}

namespace Kestrune {

// Drag speed in screen pixels per second along x, fired at once when a nested scroll view's parent drag ends.
class OnDragEndEventArgs final : public Framework::GameEventArgsOf<OnDragEndEventArgs> {
public:
    float dragSpeed = 0.0f;
    static OnDragEndEventArgs* Create(float speed) {
        auto* e = Acquire();
        e->dragSpeed = speed;
        return e;
    }
};

// Pixels per second of a drag; 0 for a drag that took no time.
float DragSpeed(float distance, float seconds);

// A scroll view inside another that scrolls the other way: each drag goes to the inner or the outer view
// by the direction of its first movement. Lives on the inner view's object.
class VHScrollRect final : public Engine::Component,
                           public Engine::UI::IBeginDragHandler,
                           public Engine::UI::IDragHandler,
                           public Engine::UI::IEndDragHandler {
public:
    Engine::UI::UIEvent<> HDragAction;
    bool isVertical = false;

    Engine::UI::ScrollRect* parentScroll() const;
    Engine::UI::ScrollRect* targetScroll() const;
    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Update() override;

private:
    std::string parentPath_;
    bool isSelf = false;
    bool isDrag = false;
    float dragEventData = 0.0f;
    float dragTime = 0.0f;
};

// Reports the horizontal speed of each drag of its object.
class TestScroll final : public Engine::Component, public Engine::UI::IBeginDragHandler, public Engine::UI::IEndDragHandler {
public:
    Engine::UI::UIEvent<float> OnDragEnd;

    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;

protected:
    void Update() override;

private:
    bool isDrag = false;
    float dragEventData = 0.0f;
    float dragTime = 0.0f;
};

enum class ScrollDir_UGUI { Horizontal = 0, Vertical = 1 };

// A scroll list that keeps the child nearest its centre centred, enlarges it and darkens the others.
class CenterOnChild_UGUI final : public Engine::Component,
                                 public Engine::UI::IBeginDragHandler,
                                 public Engine::UI::IDragHandler,
                                 public Engine::UI::IEndDragHandler {
public:
    using CenterChangedCallBack = std::function<void(int index)>;

    ScrollDir_UGUI Dir = ScrollDir_UGUI::Horizontal;
    float MaskOpacity = 0.4f;
    bool AddMask = false;
    float TransformSpeed = 20.0f;
    float ScaleSpeed = 20.0f;
    float OpacitySpeed = 10.0f;
    Engine::Vector3 CenterChildScale{1.3f, 1.3f, 1.3f};
    std::vector<Engine::ObjectRef> ChildMasks; // one mask image per child, in child order
    CenterChangedCallBack _centerChanged;

    void InitData();
    void SetCenterChild(int index);
    Engine::GameObject* CurCenterChildItem() const;
    int currentIndex() const { return _curCenterChildIndex; }
    const std::vector<float>& childrenPositions() const { return _childrenPos; }
    void CenterChanged(int index);
    bool MaskCheck() const;
    static void SetChildOpacity(Engine::UI::Image* image, float opacity);

    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Update() override;

private:
    int NearestChild() const;
    float ContentAxisPosition() const;
    Engine::UI::Image* MaskImage(size_t index) const;

    Engine::UI::ScrollRect* _scrollView = nullptr;
    Engine::GameObject* _content = nullptr;
    std::vector<float> _childrenPos;
    float _targetPos = 0.0f;
    int _curCenterChildIndex = 0;
    int _lastCenterChildIndex = 0;
    bool _isCentering = false;
    bool _isScaling = false;
    bool _isChangeCenter = false;
    std::vector<std::string> maskPaths_;
};

// Pages side by side on a horizontal scroll bar, some with their own vertical bar, driven by the scene's
// pointer input.
class ScrollControl final : public Engine::Component {
public:
    std::vector<int> m_VScrollIndexs; // the 1-based page of each vertical bar
    int m_Num = 5;
    float m_NextLimit = 0.2f;
    float m_Sensitive = 1.0f;

    Engine::UI::Scrollbar* horizontalBar() const;
    void ActiveDragEvent();
    void DisActiveDragEvent();
    void SetNextIndex(int page);
    int currentIndex() const { return mCurrentIndex; }
    int targetIndex() const { return mTargetIndex; }
    float targetPosition() const { return mTargetPosition; }
    bool moving() const { return mCanMove; }
    ~ScrollControl() override;

    void OnPointerDown(Engine::Vector2 position);
    void OnPointerDrag(Engine::Vector2 delta);
    void OnPointerUp(Engine::Vector2 position);
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
    void Update() override;

private:
    int PageOf(float value) const;
    void Move(Engine::Vector2 position);
    Engine::UI::Scrollbar* VerticalBarOf(int page) const;

    std::string horizontalPath_;
    std::vector<std::string> verticalPaths_;
    Engine::Vector2 mOldPosition;
    float mOldValue = 0.0f;
    float mTargetPosition = 0.5f;
    int mCurrentIndex = 3;
    int mTargetIndex = 3;
    bool mCanMove = false;
    float mMoveSpeed = 0.0f;
    float mDragParam = 0.0f;
    float mPageWidth = 0.25f;
    bool mNeedCaculate = false;
    bool mIsScollV = false;
    Engine::UI::Scrollbar* mVScrollBar = nullptr;
    bool isLerp = false;
    float target = -1.0f;
    uint64_t downId_ = 0, dragId_ = 0, upId_ = 0;
    bool subscribed_ = false;
};

// An endless roll of a recycling list (a chest's slot machine).
class UIRoll final : public Engine::Component {
public:
    static constexpr int kItemCount = 5000;
    std::function<void(Engine::GameObject* item)> refreshFunc;
    bool isRoll = false;

    void Init();
    Engine::UI::LoopListView* loopList() const;
    Engine::UI::Scrollbar* scrollbar() const;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
    void Update() override;

private:
    std::string listPath_;
    std::string barPath_;
};

} // namespace Kestrune
