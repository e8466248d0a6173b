#include "shell/startup.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
    app.createForms(MainScreen, Mainbar, FinalBell, FightSetup, Roundcard, InFightStats,
                    DataModule1, FighterDetail, Rankingdelete, Tournament32, tournamentsetup,
                    ResetRecords, About, champs, HelpCredits, endscreen);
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

enum class Refusal { None, HeldByAGame, FolderUnwritable, FolderUnlockable };

struct LockAttempt {
    std::unique_ptr<RunDirectoryLock> lock;
    Refusal refusal = Refusal::None;
    // The system's reason when the folder cannot be used.
    QString reason;
};

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

LockAttempt refused(Refusal refusal, const QString& reason = QString()) {
    return {nullptr, refusal, reason};
}

// The lock is on the folder itself, not on a file in it: a file's name can be
// removed, replaced or linked to another folder's file while a game runs,
// while the folder a game runs in stays the same folder. The descriptor is
// closed in any program the game starts, which would otherwise keep the
// folder locked after the game ends.
LockAttempt tryLockRunDirectory(const QString& runDir) {
    const QByteArray path = QFile::encodeName(runDir);
    if (::access(path.constData(), W_OK | X_OK) != 0)
        return refused(Refusal::FolderUnwritable, systemReason(errno));
    const int descriptor = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return refused(Refusal::FolderUnlockable, systemReason(errno));
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        return refused(error == EWOULDBLOCK ? Refusal::HeldByAGame : Refusal::FolderUnlockable,
                       systemReason(error));
    }
    return {std::make_unique<RunDirectoryLock>(descriptor), Refusal::None, {}};
}

} // namespace

RunDirectoryLock::RunDirectoryLock(int descriptor) : descriptor_(descriptor) {}

RunDirectoryLock::~RunDirectoryLock() {
    ::close(descriptor_);
}

std::unique_ptr<RunDirectoryLock> lockRunDirectory(const QString& runDir) {
    return tryLockRunDirectory(runDir).lock;
}

std::unique_ptr<RunDirectoryLock> claimRunDirectory(const QString& runDir) {
    LockAttempt attempt = tryLockRunDirectory(runDir);
    if (attempt.lock != nullptr)
        return std::move(attempt.lock);
    QString text;
    switch (attempt.refusal) {
    case Refusal::HeldByAGame:
        text = QStringLiteral("Kestrawyn '98 is already running from this folder (%1). Close "
                              "that game first.")
                   .arg(runDir);
        break;
    case Refusal::FolderUnwritable:
        text = QStringLiteral("Kestrawyn '98 cannot write to the folder it runs from (%1): %2. It "
                              "keeps its records there, so run it from a folder you can write "
                              "to.")
                   .arg(runDir, attempt.reason);
        break;
    case Refusal::FolderUnlockable:
    case Refusal::None:
        text = QStringLiteral("Kestrawyn '98 cannot lock the folder it runs from (%1): %2. The "
                              "lock keeps a second game from writing the same records, so run it "
                              "from a folder you can read and write.")
                   .arg(runDir, attempt.reason);
        break;
    }
    platform::showMessage(platform::MessageKind::Error, QString::fromUtf8(applicationTitle), text);
    return nullptr;
}

int programMain(int argc, char** argv) {
    platform::Application app(argc, argv);
    // Two games on one database would each write records from what they read
    // earlier, so one game's results could overwrite the other's.
    const std::unique_ptr<RunDirectoryLock> lock = claimRunDirectory(QDir::currentPath());
    if (lock == nullptr)
        return 1;
    return playGame(app);
}

int playGame(platform::Application& app) {
    const int exitCode = platform::runProgram([&app] {
        startGame();
        app.run();
    });
    endGame();
    return exitCode;
}

} // namespace shell
