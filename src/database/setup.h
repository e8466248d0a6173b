#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace database {

struct SetupResult {
    bool created = false;
    QString databasePath;
    QString message;
};

// Builds "<runDir>/k98.db" from the text seed in `seedDir` (fighters/*.csv and
// judges.txt). An existing database is left exactly as it is.
SetupResult prepareDatabase(const QString& seedDir, const QString& runDir);

// Builds a new database file at `path` from the seed; the file must not exist.
void buildDatabase(const QString& seedDir, const QString& path);

// One parsed CSV file: the header and the rows, every field as text.
struct CsvTable {
    QStringList header;
    QVector<QStringList> rows;
};

// Reads RFC 4180 text: quoted fields may hold commas, doubled quotes and
// line breaks. Rows whose field count differs from the header's are refused.
CsvTable parseCsv(const QString& text, const QString& sourceName);

} // namespace database
