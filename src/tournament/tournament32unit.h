#pragma once

#include "platform/controls.h"
#include "platform/data.h"
#include "platform/dataviews.h"
#include "platform/form.h"

#include <array>
#include <optional>

class TTournament32 : public platform::Form {
    Q_OBJECT
public:
    TTournament32();

    platform::Image* Image1 = nullptr;

    // The bracket: DBText1..DBText31 show bracketSlots 1..31 of the open row.
    std::array<platform::DBText*, 31> bracketSlots{};
    std::array<platform::Shape*, 4> columnShapes{};
    // Bout n is checked by RadioButton<n>.
    std::array<platform::RadioButton*, 15> boutButtons{};

    // The red and blue names of the bout last started.
    platform::Label* Label3 = nullptr;
    platform::Label* Label4 = nullptr;
    platform::Label* Label5 = nullptr;

    platform::Panel* Panel1 = nullptr;
    platform::Label* Label1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::RadioGroup* OrderBy = nullptr;
    platform::SpeedButton97* SpeedButton972 = nullptr;
    platform::SpeedButton97* SpeedButton973 = nullptr;
    platform::SpeedButton97* SpeedButton974 = nullptr;
    platform::SpeedButton97* SpeedButton971 = nullptr;

    platform::Table* tournamenttable = nullptr;
    platform::Query* FighterQuery = nullptr;
    // The open bracket row.
    platform::Query* tournamentquery = nullptr;
    platform::DataSource* DataSource1 = nullptr;

    // The bout the last "Go to Fight" started: its division's bracket row
    // and its number, 1 to 15. Its result belongs there, whatever the screen
    // shows or has checked by then.
    struct StartedBout {
        QString division;
        int bout = 0;
    };
    std::optional<StartedBout> boutStarted;
    // A division's bracket row as the file holds it now, ready to be written,
    // whichever row the screen shows.
    platform::Query* bracketRow(const QString& division);
    // A bout as the player knows it by its round: "First-round bout 3",
    // "Quarter-final 1", "Semi-final 2", "The final".
    static QString boutName(int bout);

    void FormCreate();
    // Draws sixteen of a division's fighters into its bracket row by the
    // checked criterion and opens that row.
    void BuildTournamentDraw(const QString& divisionCode, const QString& divisionName);
    // Opens the division's stored bracket; nothing else changes.
    void ResumeTournament(const QString& divisionName);

    // Puts `names` into the open bracket row from slot `first` on and posts
    // the row. A write that fails leaves none of it behind (rereadBracket).
    void writeSlots(int first, const QStringList& names);
    // After a refused write: drops the row's unposted edit and reads the row
    // again, so that the slots and "Go to Fight" hold what the file holds. A
    // row that cannot be read is closed: the slots show nothing until it is
    // read again at its next use.
    void rereadBracket();

    void SpeedButton975Click();
    void SpeedButton976Click();
    void SpeedButton977Click();
    void SpeedButton978Click();
    void SpeedButton979Click();
    void SpeedButton9711Click();
    void SpeedButton9710Click();
    void SpeedButton9712Click();
    void SpeedButton972Click();
    void SpeedButton9713Click();
    void SpeedButton9714Click();
    void SpeedButton9716Click();
    void SpeedButton9715Click();
    void SpeedButton9717Click();
    void SpeedButton9718Click();
    void SpeedButton9720Click();
    void SpeedButton9719Click();
    void SpeedButton973Click();
    void SpeedButton974Click();
    void SpeedButton971Click();

protected:
    void layOut(const QSize& client) override;

private:
    platform::Query* boutRow_ = nullptr;

    void buildPanel();
    void buildBracket();
    void placeBracket(int width, int height);
    void fitNames();
    void nameBouts();

    QWidget* bracket_ = nullptr;
    // Per bout: the ticks from its red and blue slots, the bar joining them
    // and the stub into the next column.
    std::array<std::array<platform::Shape*, 4>, 15> boutRules_{};
};

extern TTournament32* Tournament32;
