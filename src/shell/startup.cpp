#include "shell/startup.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

enum class Refusal { None, HeldByAGame, FolderUnwritable, LockFileUnusable };

struct LockAttempt {
    std::unique_ptr<RunDirectoryLock> lock;
    Refusal refusal = Refusal::None;
    // The system's reason when the folder or the file cannot be used.
    QString reason;
};

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

LockAttempt refused(Refusal refusal, const QString& reason = QString()) {
    return {nullptr, refusal, reason};
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock file itself, never a file that a link in its place points to.
// Another user's file, left by a game of theirs, can be locked through reading.
int openLockFile(const QByteArray& path) {
    const int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | flags, 0644);
    if (descriptor >= 0 || errno != EACCES)
        return descriptor;
    const int readOnly = ::open(path.constData(), O_RDONLY | flags);
    if (readOnly < 0)
        errno = EACCES;
    return readOnly;
}

LockAttempt tryLockRunDirectory(const QString& runDir) {
    if (::access(QFile::encodeName(runDir).constData(), W_OK | X_OK) != 0)
        return refused(Refusal::FolderUnwritable, systemReason(errno));
    const QString fileName = QDir(runDir).filePath(QStringLiteral("k98.lock"));
    const QByteArray path = QFile::encodeName(fileName);
    // Another game starting or ending at the same moment can remove or
    // replace the file between the steps below; then it is tried again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int descriptor = openLockFile(path);
        struct stat named {};
        if (descriptor < 0) {
            const int error = errno;
            if (error == ELOOP && ::lstat(path.constData(), &named) == 0 &&
                S_ISLNK(named.st_mode)) {
                // A link where the lock belongs is removed, never followed, so
                // that no file is made or locked wherever it points.
                if (::unlink(path.constData()) == 0 || errno == ENOENT)
                    continue;
                return refused(Refusal::LockFileUnusable,
                               QStringLiteral("it is a symbolic link that cannot be removed: ") +
                                   systemReason(errno));
            }
            return refused(Refusal::LockFileUnusable, systemReason(error));
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error == EWOULDBLOCK)
                return refused(Refusal::HeldByAGame);
            return refused(Refusal::LockFileUnusable, systemReason(error));
        }
        struct stat held {};
        if (::fstat(descriptor, &held) == 0 && !S_ISREG(held.st_mode)) {
            ::close(descriptor);
            return refused(Refusal::LockFileUnusable, QStringLiteral("it is not a plain file"));
        }
        // The lock counts only on the file that the name gives now.
        if (::lstat(path.constData(), &named) == 0 && sameFile(held, named))
            return {std::make_unique<RunDirectoryLock>(fileName, descriptor), Refusal::None, {}};
        ::close(descriptor);
    }
    return refused(Refusal::LockFileUnusable,
                   QStringLiteral("it is removed or replaced whenever it is opened"));
}

} // namespace

RunDirectoryLock::RunDirectoryLock(QString fileName, int descriptor)
    : fileName_(std::move(fileName)), descriptor_(descriptor) {}

RunDirectoryLock::~RunDirectoryLock() {
    // Removed while still held, so that a game starting now finds either this
    // file locked or no file; it retries on a file removed under it.
    const QByteArray path = QFile::encodeName(fileName_);
    struct stat held {};
    struct stat named {};
    if (::fstat(descriptor_, &held) == 0 && ::lstat(path.constData(), &named) == 0 &&
        sameFile(held, named))
        ::unlink(path.constData());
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
                              "keeps its lock and the records there, so run it from a folder you "
                              "can write to.")
                   .arg(runDir, attempt.reason);
        break;
    case Refusal::LockFileUnusable:
    case Refusal::None:
        text = QStringLiteral("Kestrawyn '98 cannot take its lock file %1: %2. Move it out of "
                              "the folder, then start the game again.")
                   .arg(QDir(runDir).filePath(QStringLiteral("k98.lock")), attempt.reason);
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
    const int exitCode = platform::runProgram([&app] {
        startGame();
        app.run();
    });
    endGame();
    return exitCode;
}

} // namespace shell
