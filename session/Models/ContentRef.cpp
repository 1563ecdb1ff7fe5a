/*
 * Turns a record name read from a file into a record pointer. ReadFrom stores the name and where
 * it stood; ResolveIn looks it up, called directly or by Target on first read, and both share the
 * mutable _target and _resolved.
 */
#include "session/Models/ContentRef.h"

#include "engine/assets/LoadError.h"
#include "engine/core/Log.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"

namespace {
thread_local ContentRefBase::Collector* t_collector = nullptr;
}

ContentRefBase::Collector::Collector() : _previous(t_collector) { t_collector = this; }
ContentRefBase::Collector::~Collector() { t_collector = _previous; }

ContentRefBase::ContentRefBase(std::type_index kind, ContentRecord* target)
    : _kind(kind), _target(target), _resolved(true) {
    if (target) _targetName = target->name();
}

void ContentRefBase::ReadFrom(engine::assets::ReadContext& ctx, const engine::assets::Json& value) {
    if (!value.is_null() && !value.is_string()) return ctx.WrongType("a record name", value);
    _targetName = value.is_null() ? std::string() : value.get<std::string>();
    _target = nullptr;
    _resolved = _targetName.empty();
    if (_resolved) return;
    _file = ctx.file();
    _objectPath = ctx.objectPath();
    _field = ctx.fieldPath();
    // Only the innermost Collector lists a reference, and it keeps its address, so the reference
    // must not move until the list has been used.
    if (t_collector) t_collector->_refs.push_back(this);
}

std::string ContentRefBase::ResolveIn(const VorDatabase& db) const {
    // Set even when the lookup fails, so Target logs a bad name once and then returns null.
    _resolved = true;
    _target = nullptr;
    if (_targetName.empty()) return {};
    std::string why;
    _target = db.FindRecord(_kind, _targetName, why);
    return why;
}

ContentRecord* ContentRefBase::Target() const {
    if (_resolved) return _target;
    const VorDatabase* db = VorDBManager::DB();
    if (!db) return nullptr;  // not handed over yet: tried again on the next read
    if (std::string why = ResolveIn(*db); !why.empty())
        engine::Log::Error(engine::assets::LoadError{_file, _objectPath, _field, why}.ToString());
    return _target;
}
