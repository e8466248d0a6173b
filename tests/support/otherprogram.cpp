/*
 * Opens a second SQLite connection to the game's database file through QtSql, under a name of its
 * own, so a test can read what is stored and hold locks the game must wait on. sql and scalar run
 * statements on that connection. The hold methods open a transaction of the chosen kind, and
 * release rolls it back. BriefLockWait shortens the game's own busy timeout for as long as it
 * lives.
 */
#include "support/otherprogram.h"

#include "platform/data.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtGlobal>

namespace testing {

namespace {

// The counter only ever counts up, so each connection name stays unique even after earlier
// connections are removed.
int connections = 0;

} // namespace

OtherProgram::OtherProgram(const QString& file)
    : name_(QStringLiteral("other program %1").arg(++connections)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(file);
    // It never waits for the game: a lock it cannot have is a failed test.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!db.open())
        qWarning("cannot open %s: %s", qPrintable(file), qPrintable(db.lastError().text()));
}

OtherProgram::~OtherProgram() {
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

bool OtherProgram::sql(const QString& statement) {
    QSqlQuery query(QSqlDatabase::database(name_, false));
    if (query.exec(statement))
        return true;
    qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    return false;
}

QVariant OtherProgram::scalar(const QString& query, const QVariantList& values) {
    QSqlQuery q(QSqlDatabase::database(name_, false));
    q.prepare(query);
    for (const QVariant& value : values)
        q.addBindValue(value);
    if (!q.exec() || !q.next()) {
        qWarning("%s: %s", qPrintable(query), qPrintable(q.lastError().text()));
        return QVariant();
    }
    return q.value(0);
}

QStringList OtherProgram::bracket(const QString& division) {
    QStringList texts;
    // One query per slot, with the slot number quoted as a column name. A failed query or a NULL
    // gives an empty string in that slot.
    for (int slot = 1; slot <= 31; ++slot)
        texts << scalar(
                     QStringLiteral("SELECT \"%1\" FROM sixteentourn WHERE Weight = ?").arg(slot),
                     {division})
                     .toString();
    return texts;
}

bool OtherProgram::holdWriteLock() {
    return sql(QStringLiteral("BEGIN IMMEDIATE"));
}

bool OtherProgram::holdExclusiveLock() {
    return sql(QStringLiteral("BEGIN EXCLUSIVE"));
}

bool OtherProgram::holdReadLock() {
    // A plain BEGIN in SQLite takes no lock yet; the SELECT is what takes the shared lock. &&
    // skips the SELECT when BEGIN fails.
    return sql(QStringLiteral("BEGIN")) &&
           scalar(QStringLiteral("SELECT COUNT(*) FROM sixteentourn")).isValid();
}

void OtherProgram::release() {
    // With no transaction open, this only logs a warning and changes nothing.
    sql(QStringLiteral("ROLLBACK"));
}

BriefLockWait::BriefLockWait() {
    platform::Session::setBusyTimeout(50);
}

BriefLockWait::~BriefLockWait() {
    platform::Session::setBusyTimeout(5000);
}

} // namespace testing
