#pragma once

#include "platform/controls.h"
#include "platform/form.h"

class TRoundcard : public platform::Form {
    Q_OBJECT
public:
    TRoundcard();

    platform::PageControl* PageControl1 = nullptr;
    platform::TabSheet* TabSheet1 = nullptr;
    platform::TabSheet* TabSheet2 = nullptr;
    // Backgrounds of the two tabs and the logo on the strategies tab.
    platform::Image* Image2 = nullptr;
    platform::Image* Image3 = nullptr;
    platform::Image* Image1 = nullptr;

    void FormCreate();
};

extern TRoundcard* Roundcard;
