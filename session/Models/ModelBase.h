#pragma once
// ModelBase: the records that saves refer to by an integer id (unique within a kind); FeatureModel:
// those that exist as physical components on the table (items and monsters), whose free copies the
// component pool counts.

#include "session/Models/ContentRecord.h"
#include "session/Models/RuntimeAssets.h"

class ModelBase : public ContentRecord {
public:
    template <class B>
    static void Describe(B& t) {
        ContentRecord::Describe(t);
        t.Field("_id", &ModelBase::_id);
    }

    int Id() const { return _id; }
    void SetId(int id) { _id = id; }

protected:
    int _id = 0;
};

class FeatureModel : public ModelBase {
public:
    template <class B>
    static void Describe(B& t) {
        ModelBase::Describe(t);
        t.Field("Image", &FeatureModel::Image).Field("_startFromTemplate", &FeatureModel::_startFromTemplate);
    }

    /// The component's picture, on its board node and in the drawers.
    RuntimeSprite Image;
    RuntimeFsmTemplate& StartFromTemplate() { return _startFromTemplate; }
    const RuntimeFsmTemplate& StartFromTemplate() const { return _startFromTemplate; }

    /// Releases the picture, then the template, where loaded.
    void UnloadAssets() {
        if (Image.IsLoaded()) Image.Unload();
        if (_startFromTemplate.IsLoaded()) _startFromTemplate.Unload();
    }

protected:
    RuntimeFsmTemplate _startFromTemplate;
};
