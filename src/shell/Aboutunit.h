#pragma once

#include "platform/controls.h"
#include "platform/form.h"

// The about box: the product, its version and the studio.
class TAbout : public platform::Form {
    Q_OBJECT
public:
    TAbout();

    platform::Image* Image1 = nullptr;
    platform::Image* Image2 = nullptr;
    platform::Image* Image3 = nullptr;
    platform::Label* Label1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::Label* Label3 = nullptr;

    void FormCreate();
};

extern TAbout* About;
