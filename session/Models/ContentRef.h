#pragma once
// ContentRef<T>: a field that names a content record by its asset name ("Item_Lantern"). The
// database's own references are resolved when it loads; those of scene files and machine actions
// on first read, against the database handed over at start-up, so a scene may load before it.
// An unknown name, or one of another kind, reads as null, with one error naming the file, the
// object path and the field. In files: the name, or null / "" for none. Main thread only.

#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/ReadContext.h"

class ContentRecord;
class VorDatabase;

class ContentRefBase {
public:
    /// The name as written; empty for none.
    const std::string& targetName() const { return _targetName; }
    bool HasName() const { return !_targetName.empty(); }
    /// Resolves against `db` now (whatever was resolved before); gives why it failed, "" when it
    /// did not (an empty name resolves to null without failing).
    std::string ResolveIn(const VorDatabase& db) const;
    /// Where the name was read: file, object path (or record), field.
    const std::string& file() const { return _file; }
    const std::string& objectPath() const { return _objectPath; }
    const std::string& field() const { return _field; }

    /// The references read while one lives on this thread are listed in it (the database
    /// loader and the content check resolve them eagerly).
    class Collector {
    public:
        Collector();
        ~Collector();
        Collector(const Collector&) = delete;
        Collector& operator=(const Collector&) = delete;
        const std::vector<const ContentRefBase*>& refs() const { return _refs; }

    private:
        friend class ContentRefBase;
        std::vector<const ContentRefBase*> _refs;
        Collector* _previous;
    };

protected:
    explicit ContentRefBase(std::type_index kind) : _kind(kind) {}
    ContentRefBase(std::type_index kind, ContentRecord* target);
    /// The record, resolving on first use against the handed-over database.
    ContentRecord* Target() const;
    void ReadFrom(engine::assets::ReadContext& ctx, const engine::assets::Json& value);

private:
    std::type_index _kind;
    std::string _targetName;
    std::string _file;
    std::string _objectPath;
    std::string _field;
    mutable ContentRecord* _target = nullptr;
    mutable bool _resolved = false;
};

template <class T>
class ContentRef : public ContentRefBase {
public:
    ContentRef() : ContentRefBase(typeid(T)) {}
    /// A reference made in code, already resolved (null for none).
    ContentRef(T* record) : ContentRefBase(typeid(T), record) {}  // NOLINT: a record converts

    T* get() const { return static_cast<T*>(Target()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads as the record

    /// For the field reader.
    void Read(engine::assets::ReadContext& ctx, const engine::assets::Json& value) { ReadFrom(ctx, value); }
};

template <class T>
struct engine::assets::ValueTraits<ContentRef<T>> {
    static std::string Name() { return "record name"; }
    static void Read(ReadContext& ctx, const Json& value, ContentRef<T>& out) { out.Read(ctx, value); }
};
