#pragma once
// ContentRecord: what every record of the content database has, its asset name (`name` in the
// file), unique within its kind. Records are made when the database loads, never copied or moved
// (references point at them), and freed with the database.

#include <string>

#include "engine/assets/TypeBuilder.h"

class ContentRecord {
public:
    ContentRecord() = default;
    ContentRecord(const ContentRecord&) = delete;
    ContentRecord& operator=(const ContentRecord&) = delete;
    virtual ~ContentRecord() = default;

    template <class B>
    static void Describe(B& t) {
        t.Field("name", &ContentRecord::_assetName);
    }

    /// The asset name; several lookups and derived paths use it.
    const std::string& name() const { return _assetName; }
    /// For records made in code (tests, run-time variants).
    void setName(std::string name) { _assetName = std::move(name); }

private:
    std::string _assetName;
};
