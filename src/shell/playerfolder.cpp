#include "shell/playerfolder.h"

#include "database/setup.h"
#include "platform/errors.h"
#include "platform/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Told in a box, since a game started from the menu has no terminal, and on
// standard error for one started from a shell.
void refuse(QString text) {
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    QTextStream(stderr) << text << '\n';
    platform::showMessage(platform::MessageKind::Error, QString::fromUtf8(applicationTitle), text);
}

QString cannotMake(const QString& folder, const QString& home, const QString& reason) {
    return QStringLiteral("Kestrawyn '98 cannot make the folder for its records (%1): %2. Make "
                          "sure you can write to %3, or set XDG_DATA_HOME to a folder you can "
                          "write to.")
        .arg(folder, reason, home);
}

// The data home refuses a new folder.
struct FolderRefused {
    QString reason;
};

QString seedDir(const QString& installDir) {
    return QDir(installDir).filePath(QStringLiteral("seed"));
}

// Makes `path` and any missing parents, private to the player as data
// folders are. `made` names the folders it made, outermost first.
bool makePath(const QString& path, QStringList* made, int* error) {
    QStringList missing;
    for (QString p = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(p);
         p = QFileInfo(p).path()) {
        missing.prepend(p);
        if (QDir(p).isRoot())
            break;
    }
    for (const QString& p : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(p).constData(), 0700) == 0)
            made->append(p);
        else if (errno != EEXIST) {
            *error = errno;
            return false;
        }
    }
    return true;
}

void removeMade(const QStringList& made) {
    for (auto p = made.crbegin(); p != made.crend(); ++p)
        ::rmdir(QFile::encodeName(*p).constData());
}

QByteArray readInstalled(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::FileError(
            QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
    return file.readAll();
}

bool holds(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.size() == bytes.size() && file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// Gives `folder` each installed picture and sound whose copy there is missing
// or differs. Each file is replaced whole, so a game reading it meanwhile
// sees the old picture or the new one.
void copyAssets(const QString& installDir, const QString& folder) {
    const QDir from(installDir);
    const QStringList files =
        from.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw platform::FileError(
            QStringLiteral("No pictures or sounds in \"%1\"").arg(from.absolutePath()));
    for (const QString& file : files) {
        const QByteArray bytes = readInstalled(from.filePath(file));
        const QString target = QDir(folder).filePath(file);
        if (holds(target, bytes))
            continue;
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw platform::FileError(
                QStringLiteral("Cannot write \"%1\": %2").arg(target, out.errorString()));
    }
}

// Built under a temporary name beside its place and renamed into it, so a
// start that fails leaves nothing a later start would take for a finished
// folder. False when another start put its own folder there first.
bool buildFolder(const QString& installDir, const QString& folder) {
    QTemporaryDir partial(QFileInfo(folder).path() + QStringLiteral("/.") +
                          QString::fromLatin1(playerFolderName) + QStringLiteral("-XXXXXX"));
    if (!partial.isValid())
        throw FolderRefused(partial.errorString());
    copyAssets(installDir, partial.path());
    database::prepareDatabase(seedDir(installDir), partial.path());
    if (::rename(QFile::encodeName(partial.path()).constData(),
                 QFile::encodeName(folder).constData()) != 0) {
        if (errno == EEXIST || errno == ENOTEMPTY)
            return false;
        throw platform::FileError(systemReason(errno));
    }
    partial.setAutoRemove(false);
    return true;
}

} // namespace

QString dataHome() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

std::optional<PlayerFolder> preparePlayerFolder(const QString& installDir,
                                                const QString& dataHome) {
    const QString folder = QDir(dataHome).filePath(QString::fromLatin1(playerFolderName));
    bool fresh = false;
    if (!QFileInfo::exists(folder)) {
        QStringList made;
        int error = 0;
        if (!makePath(dataHome, &made, &error)) {
            refuse(cannotMake(folder, dataHome, systemReason(error)));
            return std::nullopt;
        }
        try {
            fresh = buildFolder(installDir, folder);
        } catch (const FolderRefused& refusal) {
            removeMade(made);
            refuse(cannotMake(folder, dataHome, refusal.reason));
            return std::nullopt;
        } catch (const std::exception& failure) {
            removeMade(made);
            refuse(QStringLiteral("Kestrawyn '98 cannot build the folder for its records (%1): %2")
                       .arg(folder, QString::fromUtf8(failure.what())));
            return std::nullopt;
        }
    }
    // One game per folder: nothing in it changes while another game plays there.
    PlayerFolder result{folder, claimRunDirectory(folder)};
    if (result.lock == nullptr)
        return std::nullopt;
    try {
        if (!fresh) {
            copyAssets(installDir, folder);
            database::prepareDatabase(seedDir(installDir), folder);
        }
    } catch (const std::exception& failure) {
        refuse(QString::fromUtf8(failure.what()));
        return std::nullopt;
    }
    return result;
}

} // namespace shell
