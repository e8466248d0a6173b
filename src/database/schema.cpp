#include "database/schema.h"

#include <QRegularExpression>

namespace database {

namespace {

QString slotColumns(int first, int last, const QString& type) {
    QStringList columns;
    for (int slot = first; slot <= last; ++slot)
        columns << QStringLiteral("\"%1\" %2").arg(slot).arg(type);
    return columns.join(QStringLiteral(",\n    "));
}

QString flagColumns(int count, const QString& type) {
    QStringList columns;
    for (int i = 1; i <= count; ++i)
        columns << QStringLiteral("B%1 %2").arg(i).arg(type);
    return columns.join(QStringLiteral(",\n    "));
}

// Each column refuses what its field cannot hold: SQLite would otherwise
// store "ten" in a number field, 2^32 in a 32-bit one or a 60-character name
// in a 45-character slot.
QString withTypeChecks(const QString& createStatement) {
    static const QRegularExpression column(
        QStringLiteral(
            R"(^(\s+)("[^"]+"|\w+) (VARCHAR\((\d+)\)|SMALLINT|INTEGER|BOOLEAN)([^,\n]*)(,?)$)"),
        QRegularExpression::MultilineOption);
    QString typed;
    qsizetype last = 0;
    QRegularExpressionMatchIterator matches = column.globalMatch(createStatement);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString name = match.captured(2);
        const QString type = match.captured(3);
        QString check;
        // The constraint's name is what the engine reports when a value is refused.
        QString field = name;
        field.remove(QLatin1Char('"'));
        QString rule;
        if (type.startsWith(QLatin1String("VARCHAR"))) {
            check = QStringLiteral("typeof(%1) = 'text' AND length(%1) <= %2")
                        .arg(name, match.captured(4));
            rule = QStringLiteral("Field %1 must be text of at most %2 characters")
                       .arg(field, match.captured(4));
        } else if (type == QLatin1String("SMALLINT") || type == QLatin1String("INTEGER")) {
            const WholeNumberRange range =
                type == QLatin1String("SMALLINT") ? smallintRange : integerRange;
            check = QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN %2 AND %3")
                        .arg(name)
                        .arg(range.min)
                        .arg(range.max);
            rule = platform::wholeNumberRule(field, range);
        } else {
            check = QStringLiteral("typeof(%1) = 'integer' AND %1 IN (0, 1)").arg(name);
            rule = QStringLiteral("Field %1 must be 0 or 1").arg(field);
        }
        const QString constraint = QLatin1Char('"') + rule + QLatin1Char('"');
        typed += createStatement.mid(last, match.capturedStart(0) - last);
        typed += match.captured(1) + name + QLatin1Char(' ') + type + match.captured(5) +
                 QStringLiteral(" CONSTRAINT %1 CHECK (%2 IS NULL OR (%3))")
                     .arg(constraint, name, check) +
                 match.captured(6);
        last = match.capturedEnd(0);
    }
    typed += createStatement.mid(last);
    return typed;
}

} // namespace

QStringList schemaStatements() {
    const QString fighters = QStringLiteral(R"(CREATE TABLE fighters (
    FighterName VARCHAR(45) NOT NULL PRIMARY KEY,
    FighterNumber INTEGER UNIQUE,
    ChristianName VARCHAR(20),
    Surname VARCHAR(20) COLLATE NOCASE,
    OriginalDivision VARCHAR(2),
    PresentDivision VARCHAR(2),
    HomeTown VARCHAR(40),
    CountryState VARCHAR(20),
    PerformancePoints INTEGER DEFAULT 0,
    AllFought SMALLINT DEFAULT 0,
    AllWon SMALLINT DEFAULT 0,
    AllDrawn SMALLINT DEFAULT 0,
    AllLost SMALLINT DEFAULT 0,
    AllDisq SMALLINT DEFAULT 0,
    AllNocontest SMALLINT DEFAULT 0,
    AllKO SMALLINT DEFAULT 0,
    NumberofRoundsFought INTEGER DEFAULT 0,
    TitleFought SMALLINT DEFAULT 0,
    TitleWon SMALLINT DEFAULT 0,
    TitleDrawn SMALLINT DEFAULT 0,
    TitleLost SMALLINT DEFAULT 0,
    TitleDisq SMALLINT DEFAULT 0,
    TitleNocontest SMALLINT DEFAULT 0,
    TitleKO SMALLINT DEFAULT 0,
    SluggingAbility SMALLINT,
    BoxingAbility SMALLINT,
    PunchingPower SMALLINT,
    PunchAccuracy SMALLINT,
    Defence SMALLINT,
    Flair SMALLINT,
    Aggression SMALLINT,
    Dirtyness SMALLINT,
    Chin SMALLINT,
    Onthecanvas SMALLINT,
    Mobility SMALLINT,
    Stamina SMALLINT,
    ResistancetoPunch SMALLINT,
    Cuttendancy SMALLINT,
    Shot SMALLINT DEFAULT 0,
    Style SMALLINT,
    FightOn BOOLEAN DEFAULT 0,
    Adaptability SMALLINT,
    FightRecord TEXT,
    Championship VARCHAR(50),
    TournyWins SMALLINT DEFAULT 0
))");
    // FighterNumber counts up like an autoincrement field, while the key
    // stays the fighter's name.
    const QString fighterNumbers = QStringLiteral(R"(CREATE TRIGGER fighters_number
AFTER INSERT ON fighters WHEN NEW.FighterNumber IS NULL
BEGIN
    UPDATE fighters SET FighterNumber =
        (SELECT IFNULL(MAX(FighterNumber), 0) + 1 FROM fighters)
    WHERE rowid = NEW.rowid;
END)");
    const QString judges = QStringLiteral(R"(CREATE TABLE judges (
    JudgeNumber INTEGER PRIMARY KEY AUTOINCREMENT,
    FullName VARCHAR(30) NOT NULL
))");
    // Slots are as wide as a fighter's name, so every name is kept whole.
    const QString brackets = QStringLiteral(R"(CREATE TABLE sixteentourn (
    Weight VARCHAR(25) NOT NULL PRIMARY KEY,
    "33" VARCHAR(45) DEFAULT '',
    %1,
    %2
))")
                                 .arg(slotColumns(1, 32, QStringLiteral("VARCHAR(45) DEFAULT ''")),
                                      flagColumns(17, QStringLiteral("BOOLEAN DEFAULT 0")));
    const QString oldBrackets = QStringLiteral(R"(CREATE TABLE "16Tournament" (
    Weight VARCHAR(20),
    %1,
    %2
))")
                                    .arg(slotColumns(1, 31, QStringLiteral("VARCHAR(20)")),
                                         flagColumns(16, QStringLiteral("BLOB")));
    return {withTypeChecks(fighters), fighterNumbers, withTypeChecks(judges),
            withTypeChecks(brackets), withTypeChecks(oldBrackets)};
}

QStringList seededFighterFields() {
    return {QStringLiteral("FighterName"),
            QStringLiteral("ChristianName"),
            QStringLiteral("Surname"),
            QStringLiteral("OriginalDivision"),
            QStringLiteral("PresentDivision"),
            QStringLiteral("HomeTown"),
            QStringLiteral("CountryState"),
            QStringLiteral("AllFought"),
            QStringLiteral("AllWon"),
            QStringLiteral("AllDrawn"),
            QStringLiteral("AllLost"),
            QStringLiteral("AllDisq"),
            QStringLiteral("AllNocontest"),
            QStringLiteral("AllKO"),
            QStringLiteral("SluggingAbility"),
            QStringLiteral("BoxingAbility"),
            QStringLiteral("PunchingPower"),
            QStringLiteral("PunchAccuracy"),
            QStringLiteral("Defence"),
            QStringLiteral("Flair"),
            QStringLiteral("Aggression"),
            QStringLiteral("Dirtyness"),
            QStringLiteral("Chin"),
            QStringLiteral("Onthecanvas"),
            QStringLiteral("Mobility"),
            QStringLiteral("Stamina"),
            QStringLiteral("ResistancetoPunch"),
            QStringLiteral("Cuttendancy"),
            QStringLiteral("Style"),
            QStringLiteral("Adaptability"),
            QStringLiteral("Championship")};
}

} // namespace database
