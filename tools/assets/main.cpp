// k98-assets: writes the game's bitmaps and punch sounds into a directory, or
// with --icons the application icon into an icon theme folder.

#include "icons.h"
#include "pictures.h"
#include "sounds.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Fonts need a platform plugin; the build machine has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QStringLiteral("--icons")) {
        QString failed;
        if (!writeIcons(QDir(args.at(2)), args.at(3), &failed)) {
            err << "k98-assets: cannot write " << failed << "\n";
            return 1;
        }
        return 0;
    }
    if (args.size() != 2) {
        err << "usage: k98-assets <output-dir>\n"
               "       k98-assets --icons <icon-theme-dir> <icon-name>\n";
        return 2;
    }
    const QString outDir = args.at(1);
    if (!QDir().mkpath(outDir)) {
        err << "k98-assets: cannot create " << outDir << "\n";
        return 1;
    }
    const QDir dir(outDir);
    QString failed;
    if (!writePictures(dir, &failed) || !writeSounds(dir, &failed)) {
        err << "k98-assets: cannot write " << failed << "\n";
        return 1;
    }
    return 0;
}
