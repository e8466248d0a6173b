#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace testing {

// Another program with the game's database file open on a connection of its
// own: it sees the file as stored, not what the game holds in memory, and
// can hold the file's locks against the game.
class OtherProgram {
public:
    explicit OtherProgram(const QString& file);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs one statement; false (with a warning) when the engine refuses it.
    bool sql(const QString& statement);
    QVariant scalar(const QString& query, const QVariantList& values = {});
    // Slots 1 to 31 of a division's bracket row.
    QStringList bracket(const QString& division);

    // "BEGIN IMMEDIATE": the write lock, so that every write of the game is
    // refused once its busy timeout has passed, while it can still read.
    bool holdWriteLock();
    // "BEGIN EXCLUSIVE": every read and write of the game is refused once its
    // busy timeout has passed.
    bool holdExclusiveLock();
    // A read inside an open transaction: the game can write, but not commit.
    bool holdReadLock();
    // Ends whatever transaction is open, writing nothing.
    void release();

private:
    QString name_;
};

// While it lives, the game waits for another program's lock only briefly, so
// that a refused read or write fails at once; the driver's default of five
// seconds comes back after. It counts for connections opened meanwhile.
class BriefLockWait {
public:
    BriefLockWait();
    ~BriefLockWait();
    BriefLockWait(const BriefLockWait&) = delete;
    BriefLockWait& operator=(const BriefLockWait&) = delete;
};

} // namespace testing
