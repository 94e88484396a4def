#pragma once

#include <memory>

#include "platform/framework/core/ReferencePool.h"
#include "platform/framework/entity/UserData.h"

namespace Kestrune {

// Marker of every record.
class IData {
public:
    virtual ~IData() = default;
};

// Base of every pooled record: entity, state and hit records. Travels through the entity manager as user data
// readable by its base kind. `Clear` runs when the record goes back to the reference pool.
class Data : public Framework::IReference, public Framework::UserRecord, public IData {
public:
    // A shallow member-wise copy, outside the pool.
    virtual std::unique_ptr<Data> Clone() const = 0;
    virtual void Init() {}
    void Clear() override {}
    virtual void Reset() {}
};

// Gives a record class its shallow Clone: `class X : public DataOf<X, Base>`.
template <typename Derived, typename Base = Data>
class DataOf : public Base {
public:
    std::unique_ptr<Data> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace Kestrune
