#include "database/setup.h"

#include "database/divisions.h"
#include "database/schema.h"
#include "platform/data.h"
#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <optional>

namespace database {

namespace {

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw platform::FileError(QStringLiteral("Cannot open seed file \"%1\"").arg(path));
    return QString::fromUtf8(file.readAll());
}

void exec(QSqlQuery& query, const QString& what) {
    if (!query.exec())
        throw platform::DatabaseError(
            QStringLiteral("%1: %2").arg(what, query.lastError().databaseText()));
}

void execText(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw platform::DatabaseError(query.lastError().databaseText());
}

// What a seed value of each fighter field may be.
struct FieldRule {
    enum Kind { Text, Number, Division } kind;
    int width = 0;
    bool required = false;
    // Within the range of the field's type, so that every number passed is one it holds.
    qint64 min = 0;
    qint64 max = 0;
};

FieldRule ruleFor(const QString& field) {
    static const QHash<QString, FieldRule> rules{
        {QStringLiteral("FighterName"), {FieldRule::Text, 45, true}},
        {QStringLiteral("ChristianName"), {FieldRule::Text, 20, false}},
        {QStringLiteral("Surname"), {FieldRule::Text, 20, true}},
        {QStringLiteral("OriginalDivision"), {FieldRule::Division}},
        {QStringLiteral("PresentDivision"), {FieldRule::Division}},
        {QStringLiteral("HomeTown"), {FieldRule::Text, 40, false}},
        {QStringLiteral("CountryState"), {FieldRule::Text, 20, false}},
        {QStringLiteral("Championship"), {FieldRule::Text, 50, false}},
        // A punch profile needs a row of every exchange table.
        {QStringLiteral("Style"), {FieldRule::Number, 0, true, 1, 62}},
    };
    if (rules.contains(field))
        return rules.value(field);
    if (field.startsWith(QLatin1String("All")))
        return {FieldRule::Number, 0, true, 0, smallintRange.max};
    return {FieldRule::Number, 0, true, 1, 10};
}

// Printable text: no control characters, and nothing that did not decode as UTF-8.
bool isPrintable(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::ReplacementCharacter || c.isSurrogate())
            return false;
    return true;
}

QString problemWith(const QString& value, const FieldRule& rule) {
    switch (rule.kind) {
    case FieldRule::Division:
        if (!divisionByCode(value.toStdString()))
            return QStringLiteral(
                       "\"%1\" is not one of the division codes H, LH, M, W, L, F, B, FY")
                .arg(value);
        return {};
    case FieldRule::Text:
        if (rule.required && value.trimmed().isEmpty())
            return QStringLiteral("must not be empty");
        if (!isPrintable(value))
            return QStringLiteral("holds a control character or text that is not UTF-8");
        if (value.size() > rule.width)
            return QStringLiteral("\"%1\" is longer than %2 characters").arg(value).arg(rule.width);
        return {};
    case FieldRule::Number: {
        static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
        if (!integer.match(value).hasMatch())
            return QStringLiteral("\"%1\" is not a whole number").arg(value);
        // A number too long for 64 bits is outside every field's range too.
        bool fits = false;
        const qint64 number = value.toLongLong(&fits);
        if (!fits || number < rule.min || number > rule.max)
            return QStringLiteral("%1 is outside %2 to %3").arg(value).arg(rule.min).arg(rule.max);
        return {};
    }
    }
    return {};
}

// A fighter seed file, read and checked before anything is written.
struct SeedFile {
    QString path;
    CsvTable table;
};

QVector<SeedFile> readFighterSeed(const QString& seedDir) {
    const QStringList fields = seededFighterFields();
    QDir folder(QDir(seedDir).filePath(QStringLiteral("fighters")));
    const QStringList files = folder.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw platform::FileError(
            QStringLiteral("No fighter seed files in \"%1\"").arg(folder.absolutePath()));
    QVector<SeedFile> seed;
    for (const QString& file : files) {
        const QString path = folder.filePath(file);
        SeedFile seedFile{path, parseCsv(readText(path), path)};
        if (seedFile.table.header != fields)
            throw platform::FileError(QStringLiteral("\"%1\": the header must list the fields %2")
                                          .arg(path, fields.join(',')));
        for (qsizetype row = 0; row < seedFile.table.rows.size(); ++row)
            for (qsizetype i = 0; i < fields.size(); ++i) {
                const QString problem =
                    problemWith(seedFile.table.rows[row][i], ruleFor(fields[i]));
                if (!problem.isEmpty())
                    throw platform::FileError(QStringLiteral("\"%1\", record %2, field %3: %4")
                                                  .arg(path)
                                                  .arg(row + 2)
                                                  .arg(fields[i], problem));
            }
        seed << seedFile;
    }
    return seed;
}

QStringList readJudges(const QString& seedDir) {
    const QString path = QDir(seedDir).filePath(QStringLiteral("judges.txt"));
    const QStringList lines = readText(path).split(QLatin1Char('\n'));
    QStringList judges;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QString name = lines[line].trimmed();
        if (name.isEmpty())
            continue;
        const QString problem = problemWith(name, {FieldRule::Text, 30, true});
        if (!problem.isEmpty())
            throw platform::FileError(QStringLiteral("\"%1\", line %2, FullName: %3")
                                          .arg(path)
                                          .arg(line + 1)
                                          .arg(problem));
        judges << name;
    }
    return judges;
}

void loadFighters(QSqlDatabase& db, const QVector<SeedFile>& seed) {
    const QStringList fields = seededFighterFields();
    QStringList placeholders;
    for (qsizetype i = 0; i < fields.size(); ++i)
        placeholders << QStringLiteral("?");
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO fighters (%1) VALUES (%2)")
            .arg(fields.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    for (const SeedFile& file : seed) {
        for (qsizetype row = 0; row < file.table.rows.size(); ++row) {
            const QStringList& values = file.table.rows[row];
            for (qsizetype i = 0; i < values.size(); ++i)
                insert.bindValue(static_cast<int>(i), ruleFor(fields[i]).kind == FieldRule::Number
                                                          ? QVariant(values[i].toLongLong())
                                                          : QVariant(values[i]));
            exec(insert, QStringLiteral("\"%1\", record %2").arg(file.path).arg(row + 2));
        }
    }
}

void loadJudges(QSqlDatabase& db, const QStringList& judges) {
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO judges (FullName) VALUES (?)"));
    for (const QString& name : judges) {
        insert.bindValue(0, name);
        exec(insert, QStringLiteral("judges"));
    }
}

void loadBrackets(QSqlDatabase& db) {
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO sixteentourn (Weight) VALUES (?)"));
    for (const Division& division : divisions) {
        insert.bindValue(0, QString::fromLatin1(division.name.data(),
                                                static_cast<qsizetype>(division.name.size())));
        exec(insert, QStringLiteral("sixteentourn"));
    }
}

// A table of the schema the set-up creates: its columns with their declared
// types, and its one key column (none when its rows have no key).
struct GameTable {
    QString name;
    QStringList columns;
    QStringList types;
    QString key;
};

// The tables of the schema, in the order they are created. Read from that
// schema built in memory, so the check of an existing database can never
// drift from what a new one holds.
QVector<GameTable> gameTables() {
    const QString connection = QStringLiteral("schema:") + QUuid::createUuid().toString();
    QVector<GameTable> tables;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            throw platform::DatabaseError(db.lastError().databaseText());
        for (const QString& statement : schemaStatements())
            execText(db, statement);
        QSqlQuery names(db);
        if (!names.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                       "name NOT LIKE 'sqlite_%' ORDER BY rowid")))
            throw platform::DatabaseError(names.lastError().databaseText());
        while (names.next())
            tables.append({names.value(0).toString(), {}, {}, {}});
        for (GameTable& table : tables) {
            QSqlQuery info(db);
            if (!info.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table.name)))
                throw platform::DatabaseError(info.lastError().databaseText());
            while (info.next()) {
                table.columns << info.value(1).toString();
                table.types << info.value(2).toString().toUpper();
                if (info.value(5).toInt() == 1)
                    table.key = info.value(1).toString();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return tables;
}

// A value as the set-up's messages show it: text in quotes.
QString shown(const QVariant& value, const QString& storageClass) {
    return storageClass == QLatin1String("text") || storageClass == QLatin1String("blob")
               ? QLatin1Char('"') + value.toString() + QLatin1Char('"')
               : value.toString();
}

// The first value of an existing table that its field cannot hold, named by
// table, row and field: text where the game reads a number (a hand-edited row
// would empty its division's list), or a number past its field's range (a
// database made before the range checks may hold one; the game refuses to
// read it, where it would otherwise cut it down).
QString badValueIn(QSqlDatabase& db, const GameTable& table, const QStringList& held) {
    const bool keyed = !table.key.isEmpty() && held.contains(table.key, Qt::CaseInsensitive);
    const QString row = keyed ? platform::quotedIdentifier(table.key) : QStringLiteral("rowid");
    for (qsizetype i = 0; i < table.columns.size(); ++i) {
        const QString& column = table.columns[i];
        const QString& type = table.types[i];
        if (!held.contains(column, Qt::CaseInsensitive) ||
            (type != QLatin1String("SMALLINT") && type != QLatin1String("INTEGER") &&
             type != QLatin1String("BOOLEAN")))
            continue;
        const QString field = platform::quotedIdentifier(column);
        QString condition = QStringLiteral("typeof(%1) NOT IN ('integer', 'null')").arg(field);
        std::optional<WholeNumberRange> range;
        if (type != QLatin1String("BOOLEAN")) {
            range = type == QLatin1String("SMALLINT") ? smallintRange : integerRange;
            condition += QStringLiteral(" OR %1 NOT BETWEEN %2 AND %3")
                             .arg(field)
                             .arg(range->min)
                             .arg(range->max);
        }
        QSqlQuery bad(db);
        if (!bad.exec(QStringLiteral("SELECT %1, typeof(%1), %2, typeof(%2) FROM %3 WHERE %4 "
                                     "ORDER BY rowid LIMIT 1")
                          .arg(row, field, platform::quotedIdentifier(table.name), condition)))
            return bad.lastError().databaseText();
        if (!bad.next())
            continue;
        const QString where =
            QStringLiteral("table %1, row %2, field %3")
                .arg(table.name, shown(bad.value(0), bad.value(1).toString()), column);
        const QString value = shown(bad.value(2), bad.value(3).toString());
        if (bad.value(3).toString() != QLatin1String("integer"))
            return QStringLiteral("%1: %2 is not a whole number").arg(where, value);
        return QStringLiteral("%1: %2 is outside %3 to %4")
            .arg(where, value)
            .arg(range->min)
            .arg(range->max);
    }
    return {};
}

// Why an open existing database cannot be the game's, or nothing when it can.
QString problemWithDatabase(QSqlDatabase& db, const QVector<GameTable>& expected) {
    QSqlQuery tables(db);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return tables.lastError().databaseText();
    QStringList present;
    while (tables.next())
        present << tables.value(0).toString();
    for (const GameTable& table : expected)
        if (!present.contains(table.name))
            return QStringLiteral("it has no table %1").arg(table.name);
    QVector<QStringList> heldColumns;
    for (const GameTable& table : expected) {
        QSqlQuery info(db);
        if (!info.exec(QStringLiteral("PRAGMA table_info(%1)")
                           .arg(platform::quotedIdentifier(table.name))))
            return info.lastError().databaseText();
        QStringList held;
        while (info.next())
            held << info.value(1).toString();
        heldColumns << held;
    }
    for (qsizetype t = 0; t < expected.size(); ++t)
        if (const QString bad = badValueIn(db, expected[t], heldColumns[t]); !bad.isEmpty())
            return bad;
    // The game reads every column by name; one missing would fail only when
    // the game first reaches it.
    for (qsizetype t = 0; t < expected.size(); ++t)
        for (const QString& column : expected[t].columns)
            if (!heldColumns[t].contains(column, Qt::CaseInsensitive))
                return QStringLiteral("its table %1 has no column %2")
                    .arg(expected[t].name, column);
    return {};
}

// Why an existing file cannot be the game's database, or nothing when it is.
// The file is opened read-only: it may hold a player's records.
QString whatIsWrongWith(const QString& path) {
    if (QFileInfo(path).size() == 0)
        return QStringLiteral("the file is empty");
    const QVector<GameTable> expected = gameTables();
    const QString connection = QStringLiteral("check:") + QUuid::createUuid().toString();
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        problem = db.open() ? problemWithDatabase(db, expected) : db.lastError().databaseText();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return problem;
}

} // namespace

CsvTable parseCsv(const QString& text, const QString& sourceName) {
    QVector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    auto endField = [&] {
        record << field;
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        if (!(record.size() == 1 && record.front().isEmpty()))
            records << record;
        record.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && !fieldStarted && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\n')) {
            endRecord();
        } else if (c != QLatin1Char('\r')) {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted)
        throw platform::FileError(
            QStringLiteral("\"%1\": a quoted field is not closed").arg(sourceName));
    if (fieldStarted || !field.isEmpty() || !record.isEmpty())
        endRecord();

    CsvTable table;
    if (records.isEmpty())
        return table;
    table.header = records.takeFirst();
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records[i].size() != table.header.size())
            throw platform::FileError(
                QStringLiteral("\"%1\", record %2: %3 fields where the header has %4")
                    .arg(sourceName)
                    .arg(i + 2)
                    .arg(records[i].size())
                    .arg(table.header.size()));
    }
    table.rows = records;
    return table;
}

void buildDatabase(const QString& seedDir, const QString& path) {
    if (QFileInfo::exists(path))
        throw platform::FileError(QStringLiteral("\"%1\" exists already").arg(path));
    const QVector<SeedFile> fighters = readFighterSeed(seedDir);
    const QStringList judges = readJudges(seedDir);
    const QString connection = QStringLiteral("setup:") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            throw platform::DatabaseError(db.lastError().databaseText());
        try {
            db.transaction();
            for (const QString& statement : schemaStatements())
                execText(db, statement);
            loadFighters(db, fighters);
            loadJudges(db, judges);
            loadBrackets(db);
            if (!db.commit())
                throw platform::DatabaseError(db.lastError().databaseText());
        } catch (...) {
            db.rollback();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            QFile::remove(path);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

SetupResult prepareDatabase(const QString& seedDir, const QString& runDir) {
    SetupResult result;
    QDir().mkpath(runDir);
    result.databasePath = QDir(runDir).filePath(QString::fromLatin1(databaseFileName));
    if (QFileInfo::exists(result.databasePath)) {
        const QString problem = whatIsWrongWith(result.databasePath);
        if (!problem.isEmpty())
            throw platform::DatabaseError(
                QStringLiteral("\"%1\" is not a usable Kestrawyn '98 database: %2. It is left as "
                               "it is, since it may hold a player's records. Move it aside to "
                               "build a new database from the seed.")
                    .arg(QFileInfo(result.databasePath).absoluteFilePath(), problem));
        result.message = QStringLiteral("Kept the existing database %1").arg(result.databasePath);
        return result;
    }
    // Built under a temporary name, so an interrupted set-up never leaves a
    // half-filled database that a later run would keep.
    const QString partial = result.databasePath + QStringLiteral(".partial");
    QFile::remove(partial);
    buildDatabase(seedDir, partial);
    if (!QFile::rename(partial, result.databasePath))
        throw platform::FileError(QStringLiteral("Cannot create \"%1\"").arg(result.databasePath));
    result.created = true;
    result.message = QStringLiteral("Built the database %1").arg(result.databasePath);
    return result;
}

} // namespace database
