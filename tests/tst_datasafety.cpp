/*
 * Checks that the game's data and run folder are guarded: table checks refuse values a field
 * cannot hold, seed import refuses a bad record by file, record and field and leaves no database,
 * and the set-up names and keeps any existing file that is not a usable game database. Lock tests
 * check that only one game runs per folder and that no lock file's name, content or kind matters.
 * Helpers copy and edit a seed, run the whole program in a folder, and start the set-up tool and
 * the lock holder as separate processes. The last test checks that recording a fight result adds
 * to the values the database holds at the moment of writing.
 */
#include "support/gamefixture.h"

#include "database/schema.h"
#include "database/setup.h"
#include "fight/Scores.h"
#include "platform/errors.h"
#include "shell/startup.h"
#include "support/otherprogram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Seed folder set at build time; the tests read its judges.txt and fighters/small.csv.
const QString smallSeed = QStringLiteral(K98_SMALL_SEED);

// A failed open gives a fixed marker rather than an empty array, so an unreadable file does not
// compare equal to an empty one.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failed QVERIFY here marks the test failed but returns only from this helper, not from the
// calling test.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A copy of the small seed whose first fighter has one field replaced.
QString seedWith(const QTemporaryDir& dir, const QString& field, const QByteArray& value) {
    // The copy's layout is the same as the small seed's: judges.txt copied unchanged and
    // fighters/small.csv rewritten.
    const QString seed = dir.filePath(QStringLiteral("seed"));
    QDir().mkpath(seed + QStringLiteral("/fighters"));
    QFile::copy(smallSeed + QStringLiteral("/judges.txt"), seed + QStringLiteral("/judges.txt"));
    QList<QByteArray> lines =
        contents(smallSeed + QStringLiteral("/fighters/small.csv")).split('\n');
    const QList<QByteArray> header = lines[0].split(',');
    QList<QByteArray> first = lines[1].split(',');
    // The column is found by matching the field's name against the header; the value goes in as
    // raw bytes, without quoting.
    first[header.indexOf(field.toUtf8())] = value;
    lines[1] = first.join(',');
    write(seed + QStringLiteral("/fighters/small.csv"), lines.join('\n'));
    return seed;
}

// Runs the whole program, as the game's launch does, from `folder`; its exit code.
int runGameIn(const QString& folder) {
    // The program takes its run folder from the current folder, so it is switched for the call and
    // then restored so that later tests resolve paths as before.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    int argc = 1;
    char name[] = "kestrawyn98";
    // A main-style argument list: one program name, ended by a null pointer.
    char* argv[] = {name, nullptr};
    const int exitCode = shell::programMain(argc, argv);
    QDir::setCurrent(previous);
    return exitCode;
}

// What the set-up program did for a seed and a run folder.
struct SetupRun {
    // Stays -1 when the tool does not finish in time, so a hang fails any check for exit code 1.
    int exitCode = -1;
    QByteArray out;
    QString said;
};

SetupRun runSetup(const QString& seed, const QString& runDir) {
    QProcess setup;
    setup.start(QStringLiteral(K98_SETUP_TOOL), {seed, runDir});
    SetupRun run;
    // Gives false on a timeout or a failed start; the other fields then stay empty.
    if (!setup.waitForFinished(60000))
        return run;
    run.exitCode = setup.exitCode();
    run.out = setup.readAllStandardOutput();
    // Decoded as local 8-bit text so it can be matched against QString messages.
    run.said = QString::fromLocal8Bit(setup.readAllStandardError());
    return run;
}

// The set-up, run on a database built from the small seed and then edited
// by `statements`, names the file and `reason`, exits 1 and keeps the file.
void expectSetupToRefuseAnEditedDatabase(const QStringList& statements, const QString& reason) {
    QTemporaryDir run;
    // Builds a fresh game database from the seed in the run folder.
    const QString path = database::prepareDatabase(smallSeed, run.path()).databasePath;
    {
        // The editor's scope ends before the bytes are taken and the set-up runs.
        testing::OtherProgram editor(path);
        for (const QString& statement : statements)
            QVERIFY(editor.sql(statement));
    }
    // A snapshot of the edited file, used to prove that the refusing set-up did not touch it.
    const QByteArray before = contents(path);

    const SetupRun setup = runSetup(smallSeed, run.path());
    QCOMPARE(setup.exitCode, 1);
    // A refusal writes nothing to standard output; everything goes to standard error.
    QCOMPARE(setup.out, QByteArray());
    const QString& said = setup.said;
    // The message must carry the absolute path, not just the file's name.
    QVERIFY2(said.contains(QFileInfo(path).absoluteFilePath()), qPrintable(said));
    QVERIFY2(said.contains(reason), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Move it aside")), qPrintable(said));
    QCOMPARE(contents(path), before);
}

// A copy of the lock holder that every user can run: the build folder may
// sit in a folder only its owner can enter.
QString lockHolderForEveryone() {
    // Static, so the folder and the copy last for the whole test run and the copy is made only
    // once.
    static QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("k98-lock-holder"));
    // The folder and the copy both get mode 0755 so that another user can enter the folder and run
    // the copy.
    if (!QFileInfo::exists(copy)) {
        QFile::copy(QStringLiteral(K98_LOCK_HOLDER), copy);
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        ::chmod(QFile::encodeName(copy).constData(), 0755);
    }
    return copy;
}

// The lock holder started on `folder`, as the user `uid` when one is given;
// returns once it holds the lock or has ended, with what it said.
QByteArray startLockHolder(QProcess& holder, const QString& folder, int uid = -1) {
    QString program = QStringLiteral(K98_LOCK_HOLDER);
    if (uid >= 0) {
        program = lockHolderForEveryone();
        // Runs in the child before the program starts; the group is set first because a process
        // that has left root can no longer change its group. Exit code 3 marks a failed switch.
        holder.setChildProcessModifier([uid] {
            if (::setgid(static_cast<gid_t>(uid)) != 0 || ::setuid(static_cast<uid_t>(uid)) != 0)
                ::_exit(3);
        });
    }
    // The holder takes the folder as its only argument.
    holder.start(program, {folder});
    QByteArray said;
    if (!holder.waitForStarted())
        return said;
    // Reads until the holder reports "locked", ends, or stays silent for 30 seconds.
    while (!said.contains("locked") && holder.state() == QProcess::Running &&
           holder.waitForReadyRead(30000))
        said += holder.readAllStandardOutput();
    // When no lock was reported, waits for the holder to end so the caller can read its exit code.
    if (!said.contains("locked"))
        holder.waitForFinished(30000);
    // Output written after the last read is appended too.
    return said + holder.readAllStandardOutput();
}

// Used as both user id and group id when a test plays another user.
const int anotherUser = 65534;

// What sits under the lock file's name before a claim, and what is done to that name while a game
// holds the folder.
enum class LeftoverKind { File, Link, Folder };
enum class NameChange { Removed, Replaced, LinkedToAnotherFolder };

} // namespace

// Lets these enums travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(LeftoverKind)
Q_DECLARE_METATYPE(NameChange)

class DataSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void theTablesRefuseWhatAFieldCannotHold_data() {
        // Each row runs one statement that breaks one field's check and names the field the
        // refusal must mention.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("field");
        QTest::newRow("text in a number field")
            << "UPDATE fighters SET TitleWon = 'ten' WHERE FighterName = 'Abel Marsh'"
            << "TitleWon";
        QTest::newRow("a fraction in a number field")
            << "UPDATE fighters SET PerformancePoints = 2.5 WHERE FighterName = 'Abel Marsh'"
            << "PerformancePoints";
        // 32768 is one past the 16-bit maximum of 32767; the next row is one below the minimum of
        // -32768.
        QTest::newRow("past 16 bits")
            << "UPDATE fighters SET TitleFought = 32768 WHERE FighterName = 'Abel Marsh'"
            << "TitleFought";
        QTest::newRow("below 16 bits")
            << "UPDATE fighters SET Shot = -32769 WHERE FighterName = 'Abel Marsh'"
            << "Shot";
        // 2147483648 is 2^31, one past the signed 32-bit maximum; the next row is one below the
        // minimum.
        QTest::newRow("past 32 bits")
            << "UPDATE fighters SET NumberofRoundsFought = 2147483648 WHERE FighterName = 'Abel "
               "Marsh'"
            << "NumberofRoundsFought";
        QTest::newRow("below 32 bits") << "UPDATE fighters SET PerformancePoints = -2147483649 "
                                          "WHERE FighterName = 'Abel Marsh'"
                                       << "PerformancePoints";
        // 4294967296 is 2^32, one past the largest unsigned 32-bit value.
        QTest::newRow("a fighter number past 32 bits")
            << "UPDATE fighters SET FighterNumber = 4294967296 WHERE FighterName = 'Abel Marsh'"
            << "FighterNumber";
        // 46 characters, one past the width of 45.
        QTest::newRow("a name past 45 characters")
            << QStringLiteral(
                   "UPDATE fighters SET FighterName = '%1' WHERE FighterName = 'Abel Marsh'")
                   .arg(QString(46, QLatin1Char('x')))
            << "FighterName";
        QTest::newRow("a division code past 2 characters")
            << "UPDATE fighters SET PresentDivision = 'MID' WHERE FighterName = 'Abel Marsh'"
            << "PresentDivision";
        // The column's name is a number, so it is quoted as an identifier.
        QTest::newRow("a bracket slot past 45 characters")
            << QStringLiteral("UPDATE sixteentourn SET \"17\" = '%1' WHERE Weight = 'Middleweight'")
                   .arg(QString(46, QLatin1Char('y')))
            << "17";
        QTest::newRow("a flag other than 0 or 1")
            << "UPDATE sixteentourn SET B3 = 2 WHERE Weight = 'Middleweight'"
            << "B3";
        // 31 characters, one past the width of 30.
        QTest::newRow("a judge's name past 30 characters")
            << QStringLiteral("INSERT INTO judges (FullName) VALUES ('%1')")
                   .arg(QString(31, QLatin1Char('j')))
            << "FullName";
    }

    void theTablesRefuseWhatAFieldCannotHold() {
        QFETCH(QString, statement);
        QFETCH(QString, field);
        // A game built from the small seed; sql throws platform::DatabaseError when the database
        // refuses a statement.
        testing::GameFixture game(smallSeed);
        try {
            game.sql(statement);
            // Reached only if the statement went through.
            QFAIL("the database took the value");
        } catch (const platform::DatabaseError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("Field %1 must be").arg(field)),
                     qPrintable(error.message()));
        }
    }

    void aSeedWithABadValueIsRefusedByNameAndLeavesNoDatabase_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("value");
        // Numbers of any length are read as numbers and called outside their field's range.
        QTest::addColumn<QString>("reason");
        // An empty reason matches any message, so those rows check only the file, record and
        // field.
        QTest::newRow("text in a number field") << "AllWon" << QByteArray("ten") << "";
        QTest::newRow("a rating of 11") << "Chin" << QByteArray("11") << "";
        QTest::newRow("a rating of 0") << "Stamina" << QByteArray("0") << "";
        QTest::newRow("a style without exchange rows") << "Style" << QByteArray("63") << "";
        QTest::newRow("a negative record") << "AllLost" << QByteArray("-1") << "";
        QTest::newRow("an unknown division") << "PresentDivision" << QByteArray("ZZ") << "";
        QTest::newRow("an empty name") << "FighterName" << QByteArray("") << "";
        // 21 bytes, one past the field's width.
        QTest::newRow("a name past its width") << "Surname" << QByteArray(21, 's') << "";
        // The explicit length keeps the NUL and the bytes after it inside the array.
        QTest::newRow("a NUL byte in a name")
            << "FighterName" << QByteArray("Abel\0Marsh", 10) << "";
        // The literal is split so the hex escape ends at \xfe and does not swallow the hex digit d
        // that follows; the control character row below is split for the same reason.
        QTest::newRow("text that is not UTF-8") << "HomeTown"
                                                << QByteArray("Le\xff\xfe"
                                                              "ds")
                                                << "";
        QTest::newRow("a control character") << "Championship"
                                             << QByteArray("Title\x07"
                                                           "1950")
                                             << "";
        // The message echoes the value as given and the field's own range, even when the value is
        // larger than 32 or 64 bits.
        QTest::newRow("past 16 bits")
            << "AllFought" << QByteArray("32768") << "field AllFought: 32768 is outside 0 to 32767";
        QTest::newRow("past 32 bits") << "AllWon" << QByteArray("2147483648")
                                      << "field AllWon: 2147483648 is outside 0 to 32767";
        QTest::newRow("below 32 bits") << "AllLost" << QByteArray("-2147483649")
                                       << "field AllLost: -2147483649 is outside 0 to 32767";
        QTest::newRow("past 64 bits") << "AllKO" << QByteArray("99999999999999999999")
                                      << "field AllKO: 99999999999999999999 is outside 0 to 32767";
    }

    void aSeedWithABadValueIsRefusedByNameAndLeavesNoDatabase() {
        QFETCH(QString, field);
        QFETCH(QByteArray, value);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Only the first fighter's field differs from the small seed.
        const QString seed = seedWith(dir, field, value);
        const QString run = dir.filePath(QStringLiteral("run"));
        try {
            database::prepareDatabase(seed, run);
            QFAIL("the set-up took the seed");
        } catch (const platform::Error& error) {
            const QString message = error.message();
            QVERIFY2(message.contains(QStringLiteral("small.csv")), qPrintable(message));
            // The header counts as record 1, so the first fighter, the file's second line, is
            // record 2.
            QVERIFY2(message.contains(QStringLiteral("record 2")), qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("field ") + field), qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
        // No database file, whole or partial, may be left in the run folder; a folder that was
        // never made also lists no files.
        QVERIFY(QDir(run).entryList(QDir::Files).isEmpty());
    }

    void aGoodSeedStillBuilds() {
        QTemporaryDir dir;
        // The bytes C3 89 are a valid two-byte UTF-8 letter, so this value must pass the text
        // checks.
        const QString seed =
            seedWith(dir, QStringLiteral("HomeTown"), QByteArray("Saint-\xc3\x89tienne"));
        const database::SetupResult result = database::prepareDatabase(seed, dir.filePath("run"));
        QVERIFY(result.created);
    }

    void aFileThatIsNoGameDatabaseIsNamedAndKept_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reason");
        // The bytes "build" make the test create an old-style database and run the row's sql in
        // it; any other bytes are written as the file itself.
        QTest::newRow("zero bytes") << QByteArray() << ""
                                    << "empty";
        QTest::newRow("not SQLite") << QByteArray("these are a player's notes\n") << ""
                                    << "not a database";
        QTest::newRow("a table missing") << QByteArray("build") << "DROP TABLE judges"
                                         << "no table judges";
        // The reason is the fighter's name, since the refusal must point at the row that holds the
        // bad value.
        QTest::newRow("text in a number field")
            << QByteArray("build")
            << "UPDATE fighters SET TitleWon = 'ten' WHERE FighterName = 'Carl Dunmore'"
            << "Carl Dunmore";
    }

    void aFileThatIsNoGameDatabaseIsNamedAndKept() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, sql);
        QFETCH(QString, reason);
        QTemporaryDir run;
        const QString path = run.filePath(QStringLiteral("k98.db"));
        if (bytes == "build") {
            // A database without the checks, as a hand-edited old one may be.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The row's statement runs last, on top of the minimal tables.
            for (const QString& statement :
                 {QStringLiteral(
                      "CREATE TABLE fighters (FighterName VARCHAR(45), TitleWon SMALLINT)"),
                  QStringLiteral("INSERT INTO fighters VALUES ('Carl Dunmore', 3)"),
                  QStringLiteral("CREATE TABLE judges (FullName VARCHAR(30))"),
                  QStringLiteral("CREATE TABLE sixteentourn (Weight VARCHAR(25))"),
                  QStringLiteral("CREATE TABLE \"16Tournament\" (Weight VARCHAR(20))"), sql})
                QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
            // The handle is emptied before removeDatabase, which otherwise finds the connection
            // still in use.
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("old"));
        } else {
            write(path, bytes);
        }
        const QByteArray before = contents(path);
        try {
            // An existing file at the database's path must cause an error, never be overwritten or
            // adopted silently.
            database::prepareDatabase(smallSeed, run.path());
            QFAIL("the set-up kept the file silently");
        } catch (const platform::Error& error) {
            const QString message = error.message();
            QVERIFY2(message.contains(path), qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("Move it aside")), qPrintable(message));
        }
        QCOMPARE(contents(path), before);
    }

    void aDatabaseMissingAColumnIsNamedAndKept_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("a fighter's tournament wins") << "fighters"
                                                     << "TournyWins";
        QTest::newRow("a judge's name") << "judges"
                                        << "FullName";
        // The bracket's columns are named by numbers; 33 is the champion's slot.
        QTest::newRow("the champion's bracket slot") << "sixteentourn"
                                                     << "33";
        QTest::newRow("the last flag of the old bracket") << "16Tournament"
                                                          << "B16";
    }

    void aDatabaseMissingAColumnIsNamedAndKept() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        // Table and column names are quoted so numeric names such as 33 form valid SQL.
        expectSetupToRefuseAnEditedDatabase(
            {QStringLiteral("ALTER TABLE \"%1\" DROP COLUMN \"%2\"").arg(table, column)},
            QStringLiteral("its table %1 has no column %2").arg(table, column));
    }

    void aDatabaseHoldingAValuePastItsFieldsRangeIsNamedAndKept_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("range");
        // Both rows store 2^32; the expected ranges are the signed limits of each field's width.
        QTest::newRow("2^32 in a 32-bit field") << "NumberofRoundsFought"
                                                << "-2147483648 to 2147483647";
        QTest::newRow("2^32 in a 16-bit field") << "TitleFought"
                                                << "-32768 to 32767";
    }

    // A database made before the range checks: 2^32 would read as 0.
    void aDatabaseHoldingAValuePastItsFieldsRangeIsNamedAndKept() {
        QFETCH(QString, field);
        QFETCH(QString, range);
        expectSetupToRefuseAnEditedDatabase(
            {QStringLiteral("PRAGMA ignore_check_constraints = ON"),
             QStringLiteral(
                 "UPDATE fighters SET %1 = 4294967296 WHERE FighterName = 'Carl Dunmore'")
                 .arg(field)},
            QStringLiteral(
                "table fighters, row \"Carl Dunmore\", field %1: 4294967296 is outside %2")
                .arg(field, range));
    }

    void aSecondGameInTheSameFolderIsRefused() {
        QTemporaryDir run;
        // The folder lock is held in this process through the returned object.
        const std::unique_ptr<shell::RunDirectoryLock> first = shell::lockRunDirectory(run.path());
        QVERIFY(first != nullptr);
        // A second claim is refused even from the same process.
        QVERIFY(shell::lockRunDirectory(run.path()) == nullptr);

        // The whole program: a box, then a non-zero exit, before any form exists.
        testing::MessageRecorder boxes;
        QCOMPARE(runGameIn(run.path()), 1);
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY(boxes.texts().front().contains(QStringLiteral("already running from this folder")));
        // The main form pointer stays null: the program ended before any form was made.
        QVERIFY(FinalBell == nullptr);
    }

    void aFolderTheGameCannotWriteIsNamedWithTheSystemsReason() {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("notes")), "a file, not a folder\n");
        // A folder path through a file: unwritable even for root.
        const QString runDir = dir.filePath(QStringLiteral("notes/run"));
        testing::MessageRecorder boxes;
        // A failed claim returns null and shows one error box.
        QVERIFY(shell::claimRunDirectory(runDir) == nullptr);
        QCOMPARE(boxes.messages().size(), 1);
        const QString text = boxes.texts().front();
        QVERIFY(boxes.messages().front().kind == platform::MessageKind::Error);
        QVERIFY2(text.contains(QStringLiteral("(%1)").arg(runDir)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("cannot write")), qPrintable(text));
        // ENOTDIR comes from treating the file "notes" as a folder.
        QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))), qPrintable(text));
        // A write failure must not be reported as a second game.
        QVERIFY2(!text.contains(QStringLiteral("already running")), qPrintable(text));
    }

    void aReadOnlyRunFolderStopsTheProgramWithExitCodeOne() {
        QTemporaryDir run;
        const QFileDevice::Permissions writable = QFile::permissions(run.path());
        // Owner may only read and enter; no one may write.
        QVERIFY(QFile::setPermissions(run.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // If the folder is still writable, the user is root; permissions are restored first so the
        // temporary folder can be removed.
        if (::access(QFile::encodeName(run.path()).constData(), W_OK) == 0) {
            QFile::setPermissions(run.path(), writable);
            QSKIP("this user (root) writes to a read-only folder all the same");
        }
        testing::MessageRecorder boxes;
        const int exitCode = runGameIn(run.path());
        // Restored before any check, since a failing QCOMPARE returns and would leave the folder
        // unwritable.
        QFile::setPermissions(run.path(), writable);
        QCOMPARE(exitCode, 1);
        QCOMPARE(boxes.messages().size(), 1);
        const QString text = boxes.texts().front();
        QVERIFY2(text.contains(run.path()), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("cannot write")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(EACCES))), qPrintable(text));
        QVERIFY(FinalBell == nullptr);
    }

    void aLockLeftByAKilledGameDoesNotBlock() {
        QTemporaryDir run;
        QProcess holder;
        // The lock is held by a separate process so that killing it mimics a crashed game.
        holder.start(QStringLiteral(K98_LOCK_HOLDER), {run.path()});
        QVERIFY(holder.waitForStarted());
        QByteArray said;
        while (!said.contains("locked") && holder.waitForReadyRead(30000))
            said += holder.readAllStandardOutput();
        QVERIFY2(said.contains("locked"), said.constData());
        // While the holder lives, this process cannot lock the folder.
        QVERIFY(shell::lockRunDirectory(run.path()) == nullptr);
        holder.kill();
        QVERIFY(holder.waitForFinished());
        // Once the holder is dead, the folder is free again, so the lock lasts only as long as the
        // process holding it.
        QVERIFY(shell::lockRunDirectory(run.path()) != nullptr);
    }

    // What an earlier game, a crash or a player left under the lock file's
    // old name is neither used nor touched.
    void aLeftoverLockFileDoesNotMatter_data() {
        QTest::addColumn<QByteArray>("leftover");
        QTest::addColumn<LeftoverKind>("kind");
        QTest::newRow("empty, as a crash while writing leaves it")
            << QByteArray() << LeftoverKind::File;
        QTest::newRow("garbage, as a full disk leaves it")
            << QByteArray("\x00\xff\x13#!garbage\n\n", 14) << LeftoverKind::File;
        QTest::newRow("the process id of a game that has ended")
            << QByteArray("2147483000\nkestrawyn98\nsomehost\n") << LeftoverKind::File;
        // The link points into a folder that does not exist.
        QTest::newRow("a symbolic link to nowhere") << QByteArray() << LeftoverKind::Link;
        QTest::newRow("a folder") << QByteArray() << LeftoverKind::Folder;
    }

    void aLeftoverLockFileDoesNotMatter() {
        QFETCH(QByteArray, leftover);
        QFETCH(LeftoverKind, kind);
        QTemporaryDir run;
        const QString lockFile = run.filePath(QStringLiteral("k98.lock"));
        const QString target = run.filePath(QStringLiteral("elsewhere/k98.lock"));
        // QFile::link makes lockFile a symbolic link that points at target.
        if (kind == LeftoverKind::Link)
            QVERIFY(QFile::link(target, lockFile));
        else if (kind == LeftoverKind::Folder)
            QVERIFY(QDir().mkdir(lockFile));
        else
            write(lockFile, leftover);

        testing::MessageRecorder boxes;
        std::unique_ptr<shell::RunDirectoryLock> lock = shell::claimRunDirectory(run.path());
        // On failure, the texts of any boxes are shown.
        QVERIFY2(lock != nullptr, qPrintable(boxes.texts().join(QLatin1Char('\n'))));
        QCOMPARE(boxes.messages().size(), 0);
        // Held for real: another start is refused while it lives.
        QVERIFY(shell::lockRunDirectory(run.path()) == nullptr);
        // Left as it was; a link is never followed.
        const QFileInfo left(lockFile);
        if (kind == LeftoverKind::Link)
            QCOMPARE(left.symLinkTarget(), target);
        else if (kind == LeftoverKind::Folder)
            QVERIFY(left.isDir());
        else
            QCOMPARE(contents(lockFile), leftover);
        // The folder the link points into was never made.
        QVERIFY(!QFileInfo::exists(QFileInfo(target).path()));
        lock.reset();
        // Releasing the lock frees the folder at once.
        QVERIFY(shell::lockRunDirectory(run.path()) != nullptr);
    }

    // The lock file's name in a folder where a game runs, changed beside it.
    void oneGamePerFolderWhateverHappensToTheLockFilesName_data() {
        QTest::addColumn<NameChange>("change");
        QTest::addColumn<bool>("starts");
        QTest::newRow("the lock file removed beside the running game")
            << NameChange::Removed << false;
        QTest::newRow("another file moved over the lock file") << NameChange::Replaced << false;
        QTest::newRow("a hard link to another folder's lock file, whose game runs")
            << NameChange::LinkedToAnotherFolder << true;
    }

    void oneGamePerFolderWhateverHappensToTheLockFilesName() {
        QFETCH(NameChange, change);
        QFETCH(bool, starts);
        QTemporaryDir here;
        QTemporaryDir other;
        const QString lockFile = here.filePath(QStringLiteral("k98.lock"));
        // Only the hard link case runs the game in the other folder.
        const QString gameFolder =
            change == NameChange::LinkedToAnotherFolder ? other.path() : here.path();
        // A file by that name is there whichever way the game locks its folder.
        const QString gamesLockFile = QDir(gameFolder).filePath(QStringLiteral("k98.lock"));
        // An empty file is made at the name, giving the removal and the rename something to act on
        // and the hard link a source.
        write(gamesLockFile, QByteArray());
        QProcess game;
        // The holder keeps the folder locked for the rest of the test.
        QVERIFY(startLockHolder(game, gameFolder).contains("locked"));
        switch (change) {
        case NameChange::Removed:
            // The game keeps its lock with its name gone, so a new start must still be refused.
            QVERIFY(QFile::remove(lockFile));
            break;
        case NameChange::Replaced:
            write(here.filePath(QStringLiteral("fresh")), "another file\n");
            // rename replaces the lock file's name with a new file in one step.
            QVERIFY(::rename(QFile::encodeName(here.filePath(QStringLiteral("fresh"))).constData(),
                             QFile::encodeName(lockFile).constData()) == 0);
            break;
        case NameChange::LinkedToAnotherFolder:
            // Both names now point at the file the other folder's game holds, yet this folder has
            // no game, so a start here must succeed.
            QVERIFY(::link(QFile::encodeName(gamesLockFile).constData(),
                           QFile::encodeName(lockFile).constData()) == 0);
            break;
        }

        testing::MessageRecorder boxes;
        // The claim is made before the holder is killed; the holder is then stopped before any
        // check, so a failure does not leave it running.
        const bool started = shell::claimRunDirectory(here.path()) != nullptr;
        game.kill();
        game.waitForFinished();
        QCOMPARE(started, starts);
        if (!starts) {
            QCOMPARE(boxes.messages().size(), 1);
            QVERIFY2(boxes.texts().front().contains(
                         QStringLiteral("already running from this folder (%1)").arg(here.path())),
                     qPrintable(boxes.texts().front()));
        } else {
            QCOMPARE(boxes.messages().size(), 0);
        }
    }

    void aProgramTheGameStartsDoesNotKeepItsFolderLocked() {
        QTemporaryDir run;
        std::unique_ptr<shell::RunDirectoryLock> lock = shell::lockRunDirectory(run.path());
        QVERIFY(lock != nullptr);
        QProcess child;
        // Started while the lock is held; if the child inherited the lock, the folder would stay
        // locked after the reset.
        child.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(child.waitForStarted());
        lock.reset();
        // Checked while the child still runs, then the child is stopped before the result is
        // judged.
        const bool free = shell::lockRunDirectory(run.path()) != nullptr;
        child.kill();
        child.waitForFinished();
        QVERIFY(free);
    }

    void aGameThatIsRunningRefusesTheStart() {
        QTemporaryDir run;
        QProcess holder;
        // The real program is started while another process holds the folder.
        QVERIFY(startLockHolder(holder, run.path()).contains("locked"));
        testing::MessageRecorder boxes;
        QCOMPARE(runGameIn(run.path()), 1);
        // The holder is stopped before the checks so a failure does not leave it running.
        holder.kill();
        holder.waitForFinished();
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY2(boxes.texts().front().contains(
                     QStringLiteral("already running from this folder (%1)").arg(run.path())),
                 qPrintable(boxes.texts().front()));
        QVERIFY(FinalBell == nullptr);
    }

    void aFolderTheGameCanWriteButNotReadIsNamedWithTheSystemsReason() {
        QTemporaryDir run;
        // Root reads every folder: then the game is played by another user.
        const int uid = ::geteuid() == 0 ? anotherUser : -1;
        // Mode 0333: everyone may write and enter, no one may read.
        QVERIFY(::chmod(QFile::encodeName(run.path()).constData(), 0333) == 0);
        QProcess game;
        // The holder never reports "locked" here, so this call waits for it to end.
        const QByteArray said = startLockHolder(game, run.path(), uid);
        ::chmod(QFile::encodeName(run.path()).constData(), 0700);
        QCOMPARE(game.exitCode(), 1);
        // The holder's own message on standard output must name the folder and the system's reason
        // for EACCES.
        QVERIFY2(said.contains(QStringLiteral("cannot lock the folder it runs from (%1): %2")
                                   .arg(run.path(), QString::fromLocal8Bit(std::strerror(EACCES)))
                                   .toLocal8Bit()),
                 said.constData());
        QVERIFY2(!said.contains("already running"), said.constData());
    }

    void anotherUsersGameHoldsTheFolderUntilItEnds() {
        if (::geteuid() != 0)
            QSKIP("playing another user takes root");
        QTemporaryDir run;
        // Open to everyone so the other user's holder can work in the folder.
        QVERIFY(::chmod(QFile::encodeName(run.path()).constData(), 0777) == 0);
        // Left by this user's game, and closed to the other user.
        const QString lockFile = run.filePath(QStringLiteral("k98.lock"));
        write(lockFile, "mine\n");
        QVERIFY(::chmod(QFile::encodeName(lockFile).constData(), 0600) == 0);
        QProcess other;
        // The other user locks the folder though it cannot open this user's file under the lock's
        // name.
        QVERIFY(startLockHolder(other, run.path(), anotherUser).contains("locked"));
        testing::MessageRecorder boxes;
        // This user is refused while the other user's game runs.
        QVERIFY(shell::claimRunDirectory(run.path()) == nullptr);
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY2(boxes.texts().front().contains(QStringLiteral("already running")),
                 qPrintable(boxes.texts().front()));
        other.kill();
        QVERIFY(other.waitForFinished());
        QVERIFY(shell::lockRunDirectory(run.path()) != nullptr);
        // The file under the lock's name keeps its bytes after both locks.
        QCOMPARE(contents(lockFile), QByteArray("mine\n"));
    }

    void aRecordIsRaisedFromWhatTheDatabaseHoldsAtTheWrite() {
        testing::GameFixture game(smallSeed);
        // Starts the game so the forms, including the result form, exist.
        game.start();
        // The result form's table has read Abel's row; then another connection writes it.
        QVERIFY(FinalBell->Table1->findKey({QStringLiteral("Abel Marsh")}));
        QCOMPARE(FinalBell->Table1->fieldByName(QStringLiteral("TitleFought")).asInteger(), 0);
        {
            // A separate connection sets both title counts to 6 behind the form's back.
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(game.path(QStringLiteral("k98.db")));
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec(QStringLiteral("UPDATE fighters SET TitleFought = 6, TitleWon = 6 WHERE "
                                          "FighterName = 'Abel Marsh'")));
            other.close();
        }
        // Called after the connection's handle has left scope, so the connection is no longer in
        // use.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        // The form is filled as if Abel beat Carl on points in round 10.
        FinalBell->Label1->setCaption(QStringLiteral("Abel Marsh"));
        FinalBell->Label2->setCaption(QStringLiteral("Carl Dunmore"));
        FinalBell->WinnerLB->setCaption(QStringLiteral("Abel Marsh"));
        FinalBell->ByLB->setCaption(QStringLiteral("PTS"));
        FinalBell->RoundLB->setCaption(QStringLiteral("10"));
        FinalBell->show();
        // Recording adds one fight and one win to each count: from the database's 6 this gives
        // 7-7, while the form's stale 0 would give 1-1.
        testing::click(FinalBell, QStringLiteral("SpeedButton2"));
        QCOMPARE(game.scalar(QStringLiteral("SELECT TitleFought || '-' || TitleWon FROM fighters "
                                            "WHERE FighterName = 'Abel Marsh'"))
                     .toString(),
                 QStringLiteral("7-7"));
    }
};

// Creates the application, runs every private slot as a test, and gives the exit code; the moc
// include is needed because the class with Q_OBJECT lives in this file.
QTEST_MAIN(DataSafetyTest)
#include "tst_datasafety.moc"
