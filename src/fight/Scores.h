#pragma once

#include "platform/controls.h"
#include "platform/data.h"
#include "platform/form.h"

class TFinalBell : public platform::Form {
    Q_OBJECT
public:
    TFinalBell();

    platform::Image* Image1 = nullptr;

    // The fight result, carried in captions from the end of a bout to the
    // record write-back.
    platform::Label* Label1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::Label* Label3 = nullptr;
    platform::Label* Label4 = nullptr;
    platform::Label* Label5 = nullptr;
    platform::Label* RJ1Score = nullptr;
    platform::Label* RJ2Score = nullptr;
    platform::Label* RJ3Score = nullptr;
    platform::Label* BJ1Score = nullptr;
    platform::Label* BJ2Score = nullptr;
    platform::Label* BJ3Score = nullptr;
    platform::Label* WinnerLB = nullptr;
    platform::Label* LoserLB = nullptr;
    platform::Label* RoundLB = nullptr;
    platform::Label* ByLB = nullptr;
    platform::Label* FIGHTENDRESULT = nullptr;
    platform::Label* FIGHTENDRESULT2 = nullptr;

    // The announcer's line.
    platform::Label* CommentLB = nullptr;
    platform::SpeedButton97* SpeedButton2 = nullptr;
    platform::BitBtn* OKBtn = nullptr;

    // The only way the game writes fighter rows.
    platform::Table* Table1 = nullptr;
    platform::DataSource* DataSource1 = nullptr;

    platform::Label* Label7 = nullptr;
    platform::Label* Label10 = nullptr;
    platform::Label* ConfirmLB = nullptr;
    platform::Shape* Shape1 = nullptr;

    void FormShow();
    // "Generate Result": writes both records, announces the result and, in a
    // tournament bout, carries the winner into the bracket.
    void SpeedButton2Click();
    // "Done": resets the fight forms and closes them.
    void OKBtnClick();

private:
    bool donePressed_ = false;
};

// Writes the bout's result into both fighters' in-game records.
void UpdateFighterRecords();

extern TFinalBell* FinalBell;
