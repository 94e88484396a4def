#pragma once

namespace Kestrune {

// A save record.
class ISaveData {
public:
    virtual ~ISaveData() = default;
    // Called right after the record was loaded or created.
    virtual void InitNotSavedOrVersionChanged() = 0;
    // Writes the record and flushes the stored preferences to storage.
    virtual void Save() = 0;
    // Deletes the record's key; the object stays as it is.
    virtual void Clear() = 0;
    // Writes the record without flushing (the save component flushes once for a batch).
    virtual void Write() = 0;
};

} // namespace Kestrune
