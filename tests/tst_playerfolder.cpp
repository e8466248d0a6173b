// The installed game plays in each player's own folder, made ready from the
// installed data: built whole on the first start, its records kept on every
// later one, its pictures and sounds brought up to a newer install.
#include "support/gamefixture.h"

#include "database/schema.h"
#include "shell/playerfolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A user id other than root's; the preparer takes it when the test runs as root, so that folder
// permissions hold for it.
const int anotherUser = 65534;

QByteArray readAll(const QString& path) {
    QFile file(path);
    // Gives an empty array when the file cannot be opened, so a missing file compares equal only
    // to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncating means a shorter content replaces the file whole; a failed open or short write is
    // recorded as a test failure.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every path under `folder`, so a test can tell that nothing was left there.
QStringList everythingUnder(const QString& folder) {
    QStringList paths;
    // Hidden and System entries are listed too, so dot-folders such as .local count; the sort
    // makes two listings comparable with one compare.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    return paths;
}

// One statement on a database file, on a connection of the test's own.
QVariant query(const QString& file, const QString& statement) {
    // Stays invalid when the file does not open, the statement fails or it yields no row; toInt()
    // of that is 0.
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("playerfolder-test"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(statement) && q.next())
                value = q.value(0);
        }
    }
    // Called only after the block has closed, so the QSqlDatabase and QSqlQuery handles are gone;
    // Qt warns that the connection is still in use if any is alive. Removing the fixed name lets
    // the next call add it again.
    QSqlDatabase::removeDatabase(QStringLiteral("playerfolder-test"));
    return value;
}

// An installed game's data folder: the built pictures and sounds, and the
// small seed. Readable by every user, as an installation is.
class Installation {
public:
    // Copies the built pictures and sounds and the two seed files into a fresh temporary folder,
    // then opens that folder to every user, since QTemporaryDir makes it readable by its owner
    // only and the preparer may run as another user.
    Installation() {
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
        const QDir assets(QStringLiteral(K98_RUN_DIR));
        for (const QString& file :
             assets.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.wav")}, QDir::Files))
            QFile::copy(assets.filePath(file), dir_.filePath(file));
        const QDir seed(QStringLiteral(K98_SMALL_SEED));
        // QFile::copy makes no folders, so seed/fighters must exist before small.csv is copied
        // into it.
        QDir().mkpath(dir_.filePath(QStringLiteral("seed/fighters")));
        for (const QString& file :
             {QStringLiteral("judges.txt"), QStringLiteral("fighters/small.csv")})
            QFile::copy(seed.filePath(file), dir_.filePath(QStringLiteral("seed/") + file));
    }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Sorted by name; the tests loop over this list to compare each copied asset byte for byte.
    QStringList assets() const {
        return QDir(dir_.path())
            .entryList({QStringLiteral("*.bmp"), QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    }

private:
    QTemporaryDir dir_;
};

// The preparation in a program of its own, as `uid` when one is given;
// returns what it said.
QByteArray prepareElsewhere(const QString& installDir, const QString& home, int uid,
                            int* exitCode) {
    // Static, so the preparer is copied once and reused by every call in the run; the copy and its
    // chmods put it where another user can reach and run it.
    static QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("k98-folder-preparer"));
    if (!QFileInfo::exists(program)) {
        QFile::copy(QStringLiteral(K98_FOLDER_PREPARER), program);
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        ::chmod(QFile::encodeName(program).constData(), 0755);
    }
    QProcess preparer;
    // A negative uid runs the preparer as the test's own user.
    if (uid >= 0)
        preparer.setChildProcessModifier([uid] {
            // This runs in the child between fork and exec; the group is dropped first, since
            // after setuid a non-root process may no longer change it. Exit code 3 marks a failed
            // drop, which the caller's compare with 1 catches.
            if (::setgid(static_cast<gid_t>(uid)) != 0 || ::setuid(static_cast<uid_t>(uid)) != 0)
                ::_exit(3);
        });
    preparer.start(program, {installDir, home});
    // Sixty seconds; on a timeout exitCode is left untouched and the returned text cannot hold the
    // expected message.
    if (!preparer.waitForFinished(60000))
        return "did not finish";
    *exitCode = preparer.exitCode();
    return preparer.readAllStandardOutput();
}

} // namespace

class PlayerFolderTest : public QObject {
    Q_OBJECT
private slots:
    // Rows for the XDG_DATA_HOME test; HOME in an expected value is replaced by the real home path
    // at compare time.
    void theDataHomeFollowsTheFreedesktopRules_data() {
        QTest::addColumn<QByteArray>("xdgDataHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("set") << QByteArray("/srv/players/ann/data") << "/srv/players/ann/data";
        QTest::newRow("unset") << QByteArray() << "HOME/.local/share";
        QTest::newRow("empty") << QByteArray("") << "HOME/.local/share";
        QTest::newRow("relative, which the rules ignore")
            << QByteArray("data") << "HOME/.local/share";
    }

    void theDataHomeFollowsTheFreedesktopRules() {
        QFETCH(QByteArray, xdgDataHome);
        QFETCH(QString, expected);
        // Both reads are needed because qgetenv gives an empty array whether the variable is unset
        // or empty; it is put back before the compare so a failing row cannot leave it changed for
        // later tests.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        if (xdgDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", xdgDataHome);
        const QString home = shell::dataHome();
        if (wasSet)
            qputenv("XDG_DATA_HOME", saved);
        else
            qunsetenv("XDG_DATA_HOME");
        QCOMPARE(home, expected.replace(QStringLiteral("HOME"), QDir::homePath()));
    }

    void theFirstStartBuildsTheFolderWholeInAMissingDataHome() {
        Installation installed;
        QTemporaryDir home;
        // .local/share does not exist under the fresh home, so preparation must make every missing
        // level.
        const QString dataHome = home.filePath(QStringLiteral(".local/share"));
        testing::MessageRecorder boxes;
        const auto folder = shell::preparePlayerFolder(installed.path(), dataHome);
        QVERIFY(folder.has_value());
        QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(folder->path, dataHome + QStringLiteral("/kestrawyn98"));
        // Nothing beside it: no folder half-built under another name.
        QCOMPARE(QDir(dataHome).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("kestrawyn98")});
        const QString db = folder->path + QStringLiteral("/k98.db");
        // The small seed holds seven fighters, so this count shows the seed was loaded into the
        // new database.
        QCOMPARE(query(db, QStringLiteral("SELECT COUNT(*) FROM fighters")).toInt(), 7);
        for (const QString& file : installed.assets())
            QVERIFY2(readAll(folder->path + '/' + file) == readAll(installed.file(file)),
                     qPrintable(file));
        // The records are the player's alone.
        QCOMPARE(QFileInfo(folder->path).permissions() &
                     (QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // Held for this game until it ends.
        QVERIFY(shell::lockRunDirectory(folder->path) == nullptr);
    }

    // The first result lives in its own block so it is gone, with whatever it holds on the folder,
    // before the second start.
    void aLaterStartKeepsTheRecords() {
        Installation installed;
        QTemporaryDir home;
        testing::MessageRecorder boxes;
        QString db;
        {
            const auto first = shell::preparePlayerFolder(installed.path(), home.path());
            QVERIFY(first.has_value());
            db = first->path + QStringLiteral("/k98.db");
            query(db, QStringLiteral("UPDATE fighters SET TitleWon = 7"));
        }
        const auto second = shell::preparePlayerFolder(installed.path(), home.path());
        QVERIFY(second.has_value());
        QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join('\n')));
        // Every row was set to 7; a minimum of 7 shows no row went back to its seeded value.
        QCOMPARE(query(db, QStringLiteral("SELECT MIN(TitleWon) FROM fighters")).toInt(), 7);
    }

    void aNewerInstallRefreshesPicturesAndSoundsAndLeavesTheDatabase() {
        Installation installed;
        QTemporaryDir home;
        testing::MessageRecorder boxes;
        QString folderPath;
        {
            const auto first = shell::preparePlayerFolder(installed.path(), home.path());
            QVERIFY(first.has_value());
            folderPath = first->path;
        }
        const QString db = folderPath + QStringLiteral("/k98.db");
        query(db, QStringLiteral("UPDATE fighters SET TitleWon = 7"));
        const QByteArray records = readAll(db);
        // Both bytes and time are kept: equal bytes alone would not show a rewrite with the same
        // content.
        const QDateTime written = QFileInfo(db).lastModified();
        // The new install draws the main screen anew and changes a sound; the
        // player has lost a picture meanwhile.
        QImage picture(QStringLiteral(K98_RUN_DIR "/37.bmp"));
        // Inverting changes every pixel, so the install's file differs from the player's copy.
        picture.invertPixels();
        QVERIFY(picture.save(installed.file(QStringLiteral("37.bmp")), "BMP"));
        QByteArray sound = readAll(installed.file(QStringLiteral("punch1.wav")));
        // Flips one bit in the second-to-last byte, changing the sound's bytes while keeping its
        // size and the header at its start.
        sound[sound.size() - 2] = char(sound[sound.size() - 2] ^ 0x40);
        write(installed.file(QStringLiteral("punch1.wav")), sound);
        // The refresh must also bring back a file the player lost.
        QVERIFY(QFile::remove(folderPath + QStringLiteral("/crowd.bmp")));

        const auto later = shell::preparePlayerFolder(installed.path(), home.path());
        QVERIFY(later.has_value());
        QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join('\n')));
        for (const QString& file : installed.assets())
            QVERIFY2(readAll(folderPath + '/' + file) == readAll(installed.file(file)),
                     qPrintable(file));
        // The database must match byte for byte and keep its modification time, so it was neither
        // rewritten nor touched.
        QVERIFY(readAll(db) == records);
        QCOMPARE(QFileInfo(db).lastModified(), written);
    }

    void aDataHomeThatCannotBeMadeIsToldInABoxAndNothingIsMade_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only home") << "read-only home";
        QTest::newRow("read-only data home") << "read-only data home";
        QTest::newRow("a file where a folder should be") << "file";
    }

    void aDataHomeThatCannotBeMadeIsToldInABoxAndNothingIsMade() {
        QFETCH(QString, how);
        Installation installed;
        QTemporaryDir home;
        ::chmod(QFile::encodeName(home.path()).constData(), 0755);
        const QString dataHome = home.filePath(QStringLiteral(".local/share"));
        // EACCES for both read-only cases; the file case expects ENOTDIR because .local is then a
        // plain file the path must pass through.
        int reason = EACCES;
        QString readOnly;
        if (how == QLatin1String("read-only home")) {
            readOnly = home.path();
        } else if (how == QLatin1String("read-only data home")) {
            QVERIFY(QDir().mkpath(dataHome));
            readOnly = dataHome;
        } else {
            write(home.filePath(QStringLiteral(".local")), "not a folder\n");
            reason = ENOTDIR;
        }
        // Root writes to any folder: then the player is another user.
        int uid = -1;
        // Root ignores mode bits, so as root the preparer runs as anotherUser, who can enter the
        // 0755 folders but not write them; otherwise the folder is made read-only for the test's
        // own user.
        if (!readOnly.isEmpty() && ::geteuid() == 0)
            uid = anotherUser;
        else if (!readOnly.isEmpty())
            ::chmod(QFile::encodeName(readOnly).constData(), 0555);
        // Taken after the permission change and before the run, so any entry the preparer leaves
        // shows as a difference.
        const QStringList before = everythingUnder(home.path());
        int exitCode = -1;
        // Run as a program of its own because this failure ends the preparer with exit code 1 and
        // writes its box to standard output as a line starting "box: ".
        const QByteArray said = prepareElsewhere(installed.path(), dataHome, uid, &exitCode);
        // Write access comes back before any compare can return, so QTemporaryDir can delete the
        // folder.
        if (!readOnly.isEmpty())
            ::chmod(QFile::encodeName(readOnly).constData(), 0755);
        QCOMPARE(exitCode, 1);
        const QString text = QString::fromLocal8Bit(said);
        QCOMPARE(text.count(QStringLiteral("box: ")), 1);
        // The message names the kestrawyn98 folder under the data home even when a higher level
        // could not be made, with the system's text for the expected errno.
        QVERIFY2(text.contains(QStringLiteral("cannot make the folder for its records (%1): %2")
                                   .arg(dataHome + QStringLiteral("/kestrawyn98"),
                                        QString::fromLocal8Bit(std::strerror(reason)))),
                 qPrintable(text));
        QCOMPARE(everythingUnder(home.path()), before);
    }

    void aFirstStartThatFailsLeavesNoFolderAndNoDataHomeItMade() {
        Installation installed;
        // Without judges.txt the seed is incomplete, so the first start fails after it may already
        // have made the data home.
        QVERIFY(QFile::remove(installed.file(QStringLiteral("seed/judges.txt"))));
        QTemporaryDir home;
        testing::MessageRecorder boxes;
        QVERIFY(!shell::preparePlayerFolder(installed.path(),
                                            home.filePath(QStringLiteral(".local/share")))
                     .has_value());
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY(boxes.messages().front().kind == platform::MessageKind::Error);
        QVERIFY2(boxes.texts().front().contains(QStringLiteral("judges.txt")),
                 qPrintable(boxes.texts().front()));
        // The home is empty again: the .local/share levels this start made are gone as well.
        QCOMPARE(everythingUnder(home.path()), QStringList());
    }

    void aGameRunningInTheFolderRefusesTheStartAndKeepsItsPictures() {
        Installation installed;
        QTemporaryDir home;
        testing::MessageRecorder boxes;
        // running stays alive for the whole test, so the folder is still held when the second
        // start is tried.
        std::optional<shell::PlayerFolder> running =
            shell::preparePlayerFolder(installed.path(), home.path());
        QVERIFY(running.has_value());
        const QByteArray shown = readAll(running->path + QStringLiteral("/37.bmp"));
        // The install's 37.bmp changes, so a refresh of the player's copy would show.
        write(installed.file(QStringLiteral("37.bmp")), "a newer picture");
        QVERIFY(!shell::preparePlayerFolder(installed.path(), home.path()).has_value());
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY2(boxes.texts().front().contains(QStringLiteral("already running")),
                 qPrintable(boxes.texts().front()));
        // The player's picture is unchanged: the refused start did not refresh the assets.
        QVERIFY(readAll(running->path + QStringLiteral("/37.bmp")) == shown);
    }

    void aDatabaseTheSetUpRefusesIsToldInABoxAndLeftAsItIs() {
        Installation installed;
        QTemporaryDir home;
        testing::MessageRecorder boxes;
        QString db;
        {
            const auto first = shell::preparePlayerFolder(installed.path(), home.path());
            QVERIFY(first.has_value());
            db = first->path + QStringLiteral("/k98.db");
        }
        // Overwrites the database with text that SQLite cannot open as a database.
        write(db, "a letter, not a database\n");
        QVERIFY(!shell::preparePlayerFolder(installed.path(), home.path()).has_value());
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY2(boxes.texts().front().contains(QStringLiteral("is not a usable Kestrawyn '98 "
                                                               "database")),
                 qPrintable(boxes.texts().front()));
        // The refused file is left byte for byte as it was.
        QVERIFY(readAll(db) == "a letter, not a database\n");
    }
};

QTEST_GUILESS_MAIN(PlayerFolderTest)
#include "tst_playerfolder.moc"
