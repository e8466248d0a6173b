/*
 * Declares the help form's controls as public pointers that its constructor sets, together with
 * the page switch and the button handlers wired to them. layOut places every control from the
 * client size, and makePage builds one text page.
 */
#pragma once

#include "platform/controls.h"
#include "platform/form.h"

// The help pages and the credits: one page at a time, chosen from the panel on
// the left; the page last chosen is kept for the next visit.
class THelpCredits : public platform::Form {
    Q_OBJECT
public:
    THelpCredits();

    platform::Panel* Panel1 = nullptr;
    platform::Label* Label1 = nullptr;
    platform::SpeedButton97* SpeedButton972 = nullptr;
    platform::SpeedButton97* SpeedButton973 = nullptr;
    platform::SpeedButton97* SpeedButton975 = nullptr;
    platform::SpeedButton97* SpeedButton976 = nullptr;
    platform::SpeedButton97* SpeedButton977 = nullptr;
    platform::SpeedButton97* SpeedButton978 = nullptr;
    // This is the back button, not a page button: its handler closes the form, and layOut pins it
    // to the bottom of the panel.
    platform::SpeedButton97* SpeedButton974 = nullptr;

    platform::Image* Image3 = nullptr;
    platform::Image* Image2 = nullptr;
    platform::Image* Image1 = nullptr;

    platform::Memo* Mainmenumemo = nullptr;
    platform::Memo* Tournamentmemo = nullptr;
    platform::Memo* fightertablememo = nullptr;
    platform::Memo* Fightsmemo = nullptr;
    platform::Memo* Strategymemo = nullptr;
    platform::Memo* Statisticsmemo = nullptr;

    void FormCreate();
    void FormShow();
    void ShowHelpPage(platform::Memo* page);
    void SpeedButton972Click();
    void SpeedButton973Click();
    void SpeedButton974Click();
    void SpeedButton975Click();
    void SpeedButton976Click();
    void SpeedButton977Click();
    void SpeedButton978Click();

protected:
    void layOut(const QSize& client) override;

private:
    platform::Memo* makePage(const QString& name, const QString& text);

    // Kept as a member, unlike the top bevel, because layOut moves it with the client height.
    platform::Bevel* footBevel_ = nullptr;
};

extern THelpCredits* HelpCredits;
