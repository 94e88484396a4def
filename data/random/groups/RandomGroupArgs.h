#pragma once

#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

class PickableData;
class SceneFreshShapeInfo;

// Told about each pickup a random-group firing creates: one event id for the whole family. The firing sends a
// fresh copy of the caller's arguments per pickup (made by Copy), so the caller's own object is never sent
// and stays the caller's.
class RandomGroupItemArgs : public Framework::GameEventArgsOf<RandomGroupItemArgs> {
public:
    // 1 when a pickup was created for these arguments.
    int state = 0;

    static RandomGroupItemArgs* Create() { return Acquire(); }
    // A pooled object of the same class with the same payload.
    virtual RandomGroupItemArgs* Copy() const {
        auto* copy = Acquire();
        copy->state = state;
        return copy;
    }
    // The created pickup's record, for the classes that carry one.
    virtual void SetEntity(PickableData*) {}
    void Clear() override { state = 0; }
};

class RandomGroupEntityArgs : public RandomGroupItemArgs {
public:
    PickableData* entityData = nullptr;

    RandomGroupItemArgs* Copy() const override { return CopyInto(Framework::ReferencePool::Acquire<RandomGroupEntityArgs>()); }
    void SetEntity(PickableData* data) override { entityData = data; }
    void Clear() override {
        RandomGroupItemArgs::Clear();
        entityData = nullptr;
    }

protected:
    template <typename T>
    T* CopyInto(T* copy) const {
        copy->state = state;
        copy->entityData = entityData;
        return copy;
    }
};

// A scene-item refresh spawn: the shape and the position on it.
class RandomGroupSceneFreshEntityArgs final : public RandomGroupEntityArgs {
public:
    const SceneFreshShapeInfo* shapeFreshInfo = nullptr;
    int posIndex = 0;

    RandomGroupItemArgs* Copy() const override {
        auto* copy = CopyInto(Framework::ReferencePool::Acquire<RandomGroupSceneFreshEntityArgs>());
        copy->shapeFreshInfo = shapeFreshInfo;
        copy->posIndex = posIndex;
        return copy;
    }
    void Clear() override {
        RandomGroupEntityArgs::Clear();
        shapeFreshInfo = nullptr;
        posIndex = 0;
    }
};

// A wave spawn of a pickable role.
class RandomGroupPickAbleFreshEntityArgs final : public RandomGroupEntityArgs {
public:
    int pickState = -1;

    RandomGroupItemArgs* Copy() const override {
        auto* copy = CopyInto(Framework::ReferencePool::Acquire<RandomGroupPickAbleFreshEntityArgs>());
        copy->pickState = pickState;
        return copy;
    }
    void Clear() override {
        RandomGroupEntityArgs::Clear();
        pickState = -1;
    }
};

} // namespace Kestrune
