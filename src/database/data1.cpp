#include "database/data1.h"

#include "database/cornerparameters.h"
#include "database/divisions.h"
#include "fight/Fightset.h"
#include "fight/Speedbar.h"
#include "fight/fighterdetails.h"
#include "fight/roundcardunit.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/messagebox.h"
#include "shell/Main.h"
#include "tournament/tournament32unit.h"

#include <array>
#include <string_view>

TDataModule1* DataModule1 = nullptr;

namespace {

const QString alias = QStringLiteral("K98");

platform::Table* makeTable(QObject* owner, const QString& name, const QString& tableName) {
    auto* table = new platform::Table(owner);
    table->setObjectName(name);
    table->setDatabaseName(alias);
    table->setTableName(tableName);
    return table;
}

platform::DataSource* makeSource(QObject* owner, const QString& name, platform::Dataset* dataset) {
    auto* source = new platform::DataSource(owner);
    source->setObjectName(name);
    source->setDataset(dataset);
    return source;
}

} // namespace

TDataModule1::TDataModule1() : platform::DataModule(QStringLiteral("DataModule1")) {
    Judges = makeTable(this, QStringLiteral("Judges"), QStringLiteral("judges.DB"));
    DataSource1 = makeSource(this, QStringLiteral("DataSource1"), Judges);

    FighterQuery = new platform::Query(this);
    FighterQuery->setObjectName(QStringLiteral("FighterQuery"));
    FighterQuery->setDatabaseName(alias);
    FighterQuery->addCalculatedField(QStringLiteral("AverageRounds"), platform::FieldKind::Float);
    FighterQuery->addCalculatedField(QStringLiteral("KOaverage"), platform::FieldKind::Integer);
    FighterQuery->onCalcFields = [this](platform::Dataset& dataset) {
        FighterQueryCalcFields(dataset);
    };
    FighterQuery->sql() << QStringLiteral("Select * from fighters")
                        << QStringLiteral("where PresentDivision='M' ")
                        << QStringLiteral("Order by Surname Asc");
    DataSource2 = makeSource(this, QStringLiteral("DataSource2"), FighterQuery);

    Fightertable = makeTable(this, QStringLiteral("Fightertable"), QStringLiteral("fighters.DB"));
    DataSource3 = makeSource(this, QStringLiteral("DataSource3"), Fightertable);

    Judges->open();
    FighterQuery->open();
    Fightertable->open();

    // The main screen exists before this module; its list follows the query from now on.
    if (MainScreen != nullptr)
        MainScreen->bindRecordViews(DataSource2);
}

void TDataModule1::FighterQueryCalcFields(platform::Dataset& dataset) {
    const database::RecordAverages averages = database::recordAverages(
        dataset.fieldByName(QStringLiteral("TitleFought")).asInteger(),
        dataset.fieldByName(QStringLiteral("NumberofRoundsFought")).asInteger(),
        dataset.fieldByName(QStringLiteral("TitleWon")).asInteger(),
        dataset.fieldByName(QStringLiteral("TitleKO")).asInteger());
    dataset.fieldByName(QStringLiteral("AverageRounds")).setAsFloat(averages.averageRounds);
    if (averages.koPercentage)
        dataset.fieldByName(QStringLiteral("KOaverage")).setAsInteger(*averages.koPercentage);
}

void TDataModule1::ListDivisionFighters(const QString& divisionCode, const QStringList& sql) {
    FighterQuery->reopen(sql);
    listedDivisionCode_ = divisionCode;
    if (MainScreen != nullptr)
        MainScreen->WeightLB->setCaption(DivisionName(divisionCode));
}

QString DivisionName(const QString& code) {
    const std::optional<database::Division> division = database::divisionByCode(code.toStdString());
    return division ? platform::text(division->name) : code;
}

QString DivisionOf(platform::Dataset& fighterRow) {
    return DivisionName(fighterRow.fieldByName(QStringLiteral("PresentDivision")).asString());
}

namespace {

enum class Corner { Red, Blue };

using database::heldAsSigned8;

// The labels a corner's parameters go to, beyond the fight screen's mapped
// values, by component name.
struct CornerLabels {
    // The statistics card: the in-game record, then the raw ratings it compares.
    std::array<std::string_view, 6> cardRecord;
    std::array<std::string_view, 9> cardRatings;
    // The fight card.
    std::string_view cardName;
    std::string_view cardType;
    std::array<std::string_view, 8> cardSheetRatings;
    std::string_view cardNumber;
    std::array<std::string_view, 6> cardSheetRecord;
    // The fight screen's unmapped values.
    std::string_view average;
    std::string_view profile;
    std::array<std::string_view, 2> zeros;
};

constexpr std::array<std::string_view, 6> recordFields{"TitleFought", "TitleWon",  "TitleLost",
                                                       "TitleDrawn",  "TitleDisq", "TitleKO"};
constexpr std::array<std::string_view, 9> cardRatingFields{
    "PunchingPower", "Defence",     "PunchAccuracy", "Aggression",       "Stamina",
    "Chin",          "Onthecanvas", "Dirtyness",     "ResistancetoPunch"};
constexpr std::array<std::string_view, 8> sheetRatingFields{
    "SluggingAbility", "PunchingPower", "PunchAccuracy", "Defence",
    "Aggression",      "Chin",          "Onthecanvas",   "Stamina"};

constexpr CornerLabels redLabels{
    {"Label8", "Label9", "Label10", "Label11", "Label12", "Label13"},
    {"Label51", "Label52", "Label53", "Label54", "Label55", "Label56", "Label57", "Label58",
     "Label59"},
    "redCornerLB",
    "RTypeLB",
    {"Label48", "Label1", "Label10", "Label2", "Label12", "Label13", "Label14", "Label15"},
    "RedFNLB",
    {"Label29", "Label30", "Label31", "Label32", "Label33", "Label34"},
    "RCOLB",
    "RFNLB",
    {"RKILB", "RKDR2LB"}};

constexpr CornerLabels blueLabels{
    {"Label84", "Label83", "Label82", "Label81", "Label80", "Label79"},
    {"Label64", "Label65", "Label66", "Label67", "Label68", "Label69", "Label70", "Label71",
     "Label133"},
    "BlueCornerLB",
    "BTypeLB",
    {"Label49", "Label16", "Label17", "Label18", "Label19", "Label20", "Label21", "Label22"},
    "BlueFNLB",
    {"Label41", "Label42", "Label43", "Label44", "Label45", "Label46"},
    "BCOLB",
    "BFNLB",
    {"BKILB", "BKDR2LB"}};

using platform::text;

platform::Label* label(QObject* form, std::string_view name) {
    auto* found = form->findChild<platform::Label*>(text(name));
    if (found == nullptr)
        throw platform::InvalidOperation(
            QStringLiteral("%1 has no label %2").arg(form->objectName(), text(name)));
    return found;
}

void write(QObject* form, std::string_view name, const QString& caption) {
    label(form, name)->setCaption(caption);
}

// Everything a corner takes from a fighter row, read in one go so that a
// failing read leaves every corner label as it was.
struct CornerFighter {
    QString name;
    // Held values by rating field, in the order of the parameter table.
    std::array<std::int8_t, database::cornerParameterTable.size()> ratings{};
    int style = 0;
    QString division;
    // His division by name, which the bout takes from its first fighter.
    QString ownDivision;
    int fighterNumber = 0;
    std::array<std::int8_t, recordFields.size()> record{};

    std::int8_t rating(std::string_view field) const {
        for (std::size_t i = 0; i < database::cornerParameterTable.size(); ++i)
            if (database::cornerParameterTable[i].field == field)
                return ratings[i];
        return 0;
    }
};

CornerFighter readFighter(platform::Dataset& source, Corner corner) {
    auto integer = [&source](std::string_view field) {
        return source.fieldByName(text(field)).asInteger();
    };
    CornerFighter fighter;
    fighter.name = source.fieldByName(QStringLiteral("FighterName")).asString();
    for (std::size_t i = 0; i < database::cornerParameterTable.size(); ++i)
        fighter.ratings[i] = heldAsSigned8(integer(database::cornerParameterTable[i].field));
    fighter.style = integer("Style");
    if (corner == Corner::Red)
        fighter.division = source.fieldByName(QStringLiteral("OriginalDivision")).asString();
    fighter.ownDivision = DivisionOf(source);
    fighter.fighterNumber = integer("FighterNumber");
    for (std::size_t i = 0; i < recordFields.size(); ++i)
        fighter.record[i] = heldAsSigned8(integer(recordFields[i]));
    return fighter;
}

void writeCorner(Corner corner, const CornerFighter& fighter) {
    const bool red = corner == Corner::Red;
    const CornerLabels& labels = red ? redLabels : blueLabels;

    for (std::size_t i = 0; i < recordFields.size(); ++i)
        write(Roundcard, labels.cardRecord[i], platform::intToStr(fighter.record[i]));
    for (std::size_t i = 0; i < cardRatingFields.size(); ++i)
        write(Roundcard, labels.cardRatings[i],
              platform::intToStr(fighter.rating(cardRatingFields[i])));

    write(FighterDetail, labels.cardName, fighter.name);
    write(FighterDetail, labels.cardType, QString());
    for (std::size_t i = 0; i < sheetRatingFields.size(); ++i)
        write(FighterDetail, labels.cardSheetRatings[i],
              platform::intToStr(fighter.rating(sheetRatingFields[i])));
    write(FighterDetail, labels.cardNumber, platform::intToStr(fighter.fighterNumber));
    for (std::size_t i = 0; i < recordFields.size(); ++i)
        write(FighterDetail, labels.cardSheetRecord[i], platform::intToStr(fighter.record[i]));
    if (red)
        write(FighterDetail, "WeightLB", fighter.division);

    if (MainScreen->BoutLB->caption().isEmpty())
        MainScreen->BoutLB->setCaption(fighter.ownDivision);
    (red ? Mainbar->RedCornerLB : Mainbar->BlueCornerLB)->setCaption(fighter.name);
    (red ? FightSetup->Label6 : FightSetup->Label8)->setCaption(fighter.name);
    (red ? MainScreen->RedCornerLB : MainScreen->BlueCornerLB)->setCaption(fighter.name);

    for (std::size_t i = 0; i < database::cornerParameterTable.size(); ++i) {
        const database::RatingMapping& mapping = database::cornerParameterTable[i];
        if (const auto value = database::fightValue(mapping, fighter.ratings[i]))
            write(Mainbar, red ? mapping.redLabel : mapping.blueLabel, text(*value));
    }

    write(Mainbar, labels.average,
          platform::intToStr(database::powerAccuracyAverage(fighter.rating("PunchingPower"),
                                                            fighter.rating("PunchAccuracy"))));
    write(Mainbar, labels.profile, platform::intToStr(fighter.style));
    for (std::string_view zero : labels.zeros)
        write(Mainbar, zero, QStringLiteral("0"));
}

void loadCornerFromList(Corner corner) {
    writeCorner(corner, readFighter(*DataModule1->FighterQuery, corner));
}

// A name that is no fighter's (an empty slot, a name cut to the bracket's
// width) leaves the corner as it was.
void loadCornerByName(Corner corner, const QString& name) {
    platform::Table* table = DataModule1->Fightertable;
    if (!table->findKey({name}))
        return;
    writeCorner(corner, readFighter(*table, corner));
}

} // namespace

void LoadRedCornerFromList() {
    loadCornerFromList(Corner::Red);
}

void LoadBlueCornerFromList() {
    loadCornerFromList(Corner::Blue);
}

void LoadRedCornerByName() {
    loadCornerByName(Corner::Red, Tournament32->Label3->caption());
}

void LoadBlueCornerByName() {
    loadCornerByName(Corner::Blue, Tournament32->Label5->caption());
}

bool MayLoadCorners(const QString& incoming) {
    if (Mainbar->roundInPlay()) {
        platform::showInformation(QStringLiteral(
            "A bout is still being fought. New fighters can go into the corners when it is over."));
        return false;
    }
    if (!Mainbar->boutLeftUnfinished())
        return true;
    if (!platform::askYesNo(
            QStringLiteral("The bout between %1 and %2 is not finished. Give it "
                           "up, with nothing written, and load %3?")
                .arg(Mainbar->RedCornerLB->caption(), Mainbar->BlueCornerLB->caption(), incoming)))
        return false;
    Mainbar->giveUpBout();
    return true;
}
