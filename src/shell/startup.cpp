#include "shell/startup.h"

#include <QDir>
#include <QTemporaryFile>

#include "database/data1.h"
#include "fight/Fightset.h"
#include "fight/Infight.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/fighterdetails.h"
#include "fight/roundcardunit.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "shell/Aboutunit.h"
#include "shell/Main.h"
#include "shell/champsunit.h"
#include "shell/endscreenunit.h"
#include "shell/helpcreditsunit.h"
#include "shell/rankingdeleteunit.h"
#include "shell/resetrecordsunit.h"
#include "tournament/tournament32unit.h"
#include "tournament/tournamentsetupunit.h"

namespace shell {

void startGame() {
    platform::randomize();
    platform::Application& app = platform::Application::instance();
    app.setTitle(QString::fromUtf8(applicationTitle));
    app.createForm(MainScreen);
    app.createForm(Mainbar);
    app.createForm(FinalBell);
    app.createForm(FightSetup);
    app.createForm(Roundcard);
    app.createForm(InFightStats);
    app.createForm(DataModule1);
    app.createForm(FighterDetail);
    app.createForm(Rankingdelete);
    app.createForm(Tournament32);
    app.createForm(tournamentsetup);
    app.createForm(ResetRecords);
    app.createForm(About);
    app.createForm(champs);
    app.createForm(HelpCredits);
    app.createForm(endscreen);
}

void endGame() {
    platform::Application::instance().destroyForms();
    MainScreen = nullptr;
    Mainbar = nullptr;
    FinalBell = nullptr;
    FightSetup = nullptr;
    Roundcard = nullptr;
    InFightStats = nullptr;
    DataModule1 = nullptr;
    FighterDetail = nullptr;
    Rankingdelete = nullptr;
    Tournament32 = nullptr;
    tournamentsetup = nullptr;
    ResetRecords = nullptr;
    About = nullptr;
    champs = nullptr;
    HelpCredits = nullptr;
    endscreen = nullptr;
}

namespace {

std::unique_ptr<QLockFile> runDirectoryLock(const QString& runDir) {
    auto lock = std::make_unique<QLockFile>(QDir(runDir).filePath(QStringLiteral("k98.lock")));
    // Only a running game holds the lock; one left by a crashed game is stale
    // because its process is gone, however recent it is.
    lock->setStaleLockTime(0);
    return lock;
}

// The system's reason why no file can be created in a folder. QLockFile only
// tells that it failed, so a file of our own is tried there.
QString whyUnwritable(const QString& folder, const QLockFile& lock) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("k98-write-XXXXXX")));
    if (!probe.open())
        return probe.errorString();
    return QStringLiteral("the lock file %1 cannot be created").arg(lock.fileName());
}

} // namespace

std::unique_ptr<QLockFile> lockRunDirectory(const QString& runDir) {
    std::unique_ptr<QLockFile> lock = runDirectoryLock(runDir);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

std::unique_ptr<QLockFile> claimRunDirectory(const QString& runDir) {
    std::unique_ptr<QLockFile> lock = runDirectoryLock(runDir);
    if (lock->tryLock(0))
        return lock;
    const QString text =
        lock->error() == QLockFile::LockFailedError
            ? QStringLiteral("Kestrawyn '98 is already running from this folder (%1). Close that "
                             "game first.")
                  .arg(runDir)
            : QStringLiteral("Kestrawyn '98 cannot write to the folder it runs from (%1): %2. It "
                             "keeps its lock and the records there, so run it from a folder you "
                             "can write to.")
                  .arg(runDir, whyUnwritable(runDir, *lock));
    platform::showMessage(platform::MessageKind::Error, QString::fromUtf8(applicationTitle), text);
    return nullptr;
}

int programMain(int argc, char** argv) {
    platform::Application app(argc, argv);
    // Two games on one database would each write records from what they read
    // earlier, so one game's results could overwrite the other's.
    const std::unique_ptr<QLockFile> lock = claimRunDirectory(QDir::currentPath());
    if (lock == nullptr)
        return 1;
    const int exitCode = platform::runProgram([&app] {
        startGame();
        app.run();
    });
    endGame();
    return exitCode;
}

} // namespace shell
