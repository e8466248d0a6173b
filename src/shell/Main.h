#pragma once

#include "database/divisions.h"
#include "platform/controls.h"
#include "platform/data.h"
#include "platform/dataviews.h"
#include "platform/form.h"

// The main form and menu: the fighter list of one division, the current
// fighter's records, the corner choice for a single bout and the way to every
// other screen.
class TMainScreen : public platform::Form {
    Q_OBJECT
public:
    TMainScreen();

    platform::Image* Image1 = nullptr;

    // The division last listed by this screen, and the one recorded for the
    // bout when a corner was last loaded (empty: no corner since "Clear Fighters").
    platform::Label* WeightLB = nullptr;
    platform::Label* BoutLB = nullptr;
    platform::Label* RedCornerLB = nullptr;
    platform::Label* BlueCornerLB = nullptr;

    platform::DBGrid* fightergrid = nullptr;
    platform::DBText* FighterNameDBText = nullptr;
    platform::DBText* HomeTownDBText = nullptr;
    platform::DBText* CountryStateDBText = nullptr;
    platform::DBText* ChampionshipDBText = nullptr;

    platform::Panel* Panel1 = nullptr;
    platform::SpeedButton97* SpeedButton971 = nullptr;
    platform::SpeedButton97* SpeedButton9714 = nullptr;
    platform::SpeedButton97* SpeedButton972 = nullptr;
    platform::SpeedButton97* SpeedButton9716 = nullptr;
    platform::SpeedButton97* SpeedButton973 = nullptr;
    platform::SpeedButton97* SpeedButton9715 = nullptr;
    platform::SpeedButton97* SpeedButton9713 = nullptr;
    platform::SpeedButton97* SpeedButton975 = nullptr;
    platform::SpeedButton97* SpeedButton976 = nullptr;
    platform::SpeedButton97* SpeedButton977 = nullptr;
    platform::SpeedButton97* SpeedButton978 = nullptr;
    platform::SpeedButton97* SpeedButton979 = nullptr;
    platform::SpeedButton97* SpeedButton9711 = nullptr;
    platform::SpeedButton97* SpeedButton9710 = nullptr;
    platform::SpeedButton97* SpeedButton9712 = nullptr;
    platform::SpeedButton97* SpeedButton9718 = nullptr;
    platform::SpeedButton97* SpeedButton974 = nullptr;
    platform::RadioGroup* OrderBy = nullptr;

    // The list and the record labels show the data module's fighter list;
    // they are bound once the data module exists.
    void bindRecordViews(platform::DataSource* source);

    void FormCreate();
    void ListDivision(const database::Division& division);
    void SpeedButton971Click();
    void SpeedButton9714Click();
    void SpeedButton972Click();
    void SpeedButton9716Click();
    void SpeedButton973Click();
    void SpeedButton9715Click();
    void SpeedButton9713Click();
    void SpeedButton9718Click();
    void SpeedButton974Click();

private:
    void pressCorner(bool red);
    void buildPanel();
    void buildRecordArea();
    void recordValue(const QString& name, const QString& field, int x, int y, int width);
    std::vector<platform::DBText*> recordViews_;
};

extern TMainScreen* MainScreen;
