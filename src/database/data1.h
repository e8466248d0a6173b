#pragma once

#include "platform/data.h"
#include "platform/form.h"

#include <optional>

namespace database {

// The two figures the fighter list derives from a fighter's in-game record.
struct RecordAverages {
    // Whole rounds per bout; 0 without bouts.
    double averageRounds = 0;
    // Knockouts as a whole percentage of the wins; none without bouts.
    std::optional<int> koPercentage;
};

constexpr RecordAverages recordAverages(int fought, int rounds, int won, int knockouts) {
    if (fought <= 0)
        return {0, std::nullopt};
    RecordAverages averages{static_cast<double>(rounds / fought), 0};
    // Knockouts without wins never come from a played bout; leave the figure blank then
    // rather than divide by zero.
    if (knockouts > 0)
        averages.koPercentage = won > 0 ? std::optional<int>(knockouts * 100 / won) : std::nullopt;
    return averages;
}

} // namespace database

// The shared datasets: the judges, the one fighter list of the whole game and
// the fighters table for look-ups by name.
class TDataModule1 : public platform::DataModule {
    Q_OBJECT
public:
    TDataModule1();

    platform::Table* Judges = nullptr;
    platform::DataSource* DataSource1 = nullptr;
    platform::DataSource* DataSource2 = nullptr;
    platform::Query* FighterQuery = nullptr;
    platform::Table* Fightertable = nullptr;
    platform::DataSource* DataSource3 = nullptr;

    void FighterQueryCalcFields(platform::Dataset& dataset);

    // Lists one division's fighters in the shared list as `sql` selects
    // them; every view of the list follows, and the main screen names the
    // division it now shows. A refused read changes neither.
    void ListDivisionFighters(const QString& divisionCode, const QStringList& sql);
    // The code of the division the shared list holds.
    QString listedDivisionCode() const { return listedDivisionCode_; }

private:
    // The list starts on the middleweights.
    QString listedDivisionCode_ = QStringLiteral("M");
};

// The name of the division with this code; a code of no division stands for
// itself, so an empty one stays empty.
QString DivisionName(const QString& code);
// The division a fighter's row puts him in, by name.
QString DivisionOf(platform::Dataset& fighterRow);

extern TDataModule1* DataModule1;

// Corner loading: a fighter's record into the red or blue corner's fight
// parameters, from the fighter list's current row or by the name the
// tournament screen holds for the bout.
void LoadRedCornerFromList();
void LoadBlueCornerFromList();
void LoadRedCornerByName();
void LoadBlueCornerByName();
// Whether `incoming` may go into the corners now. A bout under way keeps the
// two fighters its fight start loaded: during a round a new corner is refused
// with a message; between rounds the player may give the bout up, with
// nothing written, to load him.
bool MayLoadCorners(const QString& incoming);
