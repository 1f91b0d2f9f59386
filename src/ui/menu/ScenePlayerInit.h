#pragma once
// A display model of a menu screen: before its first frame its weapon and headgear go on the
// interface layer, so the menus' stage camera draws them with the model.
#include "platform/core/Component.h"

class ModelParameter;

class ScenePlayerInit : public engine::Component {
public:
    ModelParameter* modelParameter = nullptr;  // the model on this object

    void Start() override;
};
