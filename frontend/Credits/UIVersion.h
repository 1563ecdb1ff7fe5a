#pragma once
// UIVersion: a label that shows the app's version when it starts, plainly ("v0.1.0(1)") or, as
// an update label, inside the localized "UI_UPDATE_VERSION" text.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

class UIVersion : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<UIVersion>& t) { t.Field("isUpdateLabel", &UIVersion::isUpdateLabel); }

    bool isUpdateLabel = false;

    void Start() override;
};
