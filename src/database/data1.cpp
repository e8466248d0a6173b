#include "database/data1.h"

#include "shell/Main.h"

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

namespace {

enum class Corner { Red, Blue };

// Everything a corner takes from a fighter row, read in one go so that a
// failing read leaves every corner label as it was.
struct CornerFighter {
    QString name;
};

CornerFighter readFighter(platform::Dataset& source) {
    CornerFighter fighter;
    fighter.name = source.fieldByName(QStringLiteral("FighterName")).asString();
    return fighter;
}

void writeCorner(Corner corner, const CornerFighter& fighter) {
    MainScreen->BoutLB->setCaption(MainScreen->WeightLB->caption());
    platform::Label* name =
        corner == Corner::Red ? MainScreen->RedCornerLB : MainScreen->BlueCornerLB;
    name->setCaption(fighter.name);
}

void loadCornerFromList(Corner corner) {
    writeCorner(corner, readFighter(*DataModule1->FighterQuery));
}

} // namespace

void LoadRedCornerFromList() {
    loadCornerFromList(Corner::Red);
}

void LoadBlueCornerFromList() {
    loadCornerFromList(Corner::Blue);
}
