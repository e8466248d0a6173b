#include "database/setup.h"

#include "database/divisions.h"
#include "database/schema.h"
#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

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

void loadFighters(QSqlDatabase& db, const QString& seedDir) {
    const QStringList fields = seededFighterFields();
    QDir folder(QDir(seedDir).filePath(QStringLiteral("fighters")));
    const QStringList files =
        folder.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw platform::FileError(
            QStringLiteral("No fighter seed files in \"%1\"").arg(folder.absolutePath()));

    QStringList placeholders;
    for (qsizetype i = 0; i < fields.size(); ++i)
        placeholders << QStringLiteral("?");
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO fighters (%1) VALUES (%2)")
                       .arg(fields.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    for (const QString& file : files) {
        const QString path = folder.filePath(file);
        const CsvTable table = parseCsv(readText(path), path);
        if (table.header != fields)
            throw platform::FileError(
                QStringLiteral("\"%1\": the header must list the fields %2").arg(path, fields.join(',')));
        for (qsizetype row = 0; row < table.rows.size(); ++row) {
            const QStringList& values = table.rows[row];
            for (qsizetype i = 0; i < values.size(); ++i) {
                bool numeric = false;
                const int number = values[i].toInt(&numeric);
                insert.bindValue(static_cast<int>(i), numeric ? QVariant(number) : QVariant(values[i]));
            }
            exec(insert, QStringLiteral("%1, row %2").arg(path).arg(row + 2));
        }
    }
}

void loadJudges(QSqlDatabase& db, const QString& seedDir) {
    const QString path = QDir(seedDir).filePath(QStringLiteral("judges.txt"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO judges (FullName) VALUES (?)"));
    const QStringList lines = readText(path).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString name = line.trimmed();
        if (name.isEmpty())
            continue;
        insert.bindValue(0, name);
        exec(insert, path);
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
        throw platform::FileError(QStringLiteral("\"%1\": a quoted field is not closed").arg(sourceName));
    if (fieldStarted || !field.isEmpty() || !record.isEmpty())
        endRecord();

    CsvTable table;
    if (records.isEmpty())
        return table;
    table.header = records.takeFirst();
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records[i].size() != table.header.size())
            throw platform::FileError(QStringLiteral("\"%1\", record %2: %3 fields where the header has %4")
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
            loadFighters(db, seedDir);
            loadJudges(db, seedDir);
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
