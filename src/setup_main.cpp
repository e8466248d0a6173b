#include "database/setup.h"

#include <QCoreApplication>
#include <QTextStream>

// Prepares a run directory: builds the database from the text seed unless one
// is already there, so the in-game records survive every rebuild.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: k98-setup <seed-dir> <run-dir>\n";
        return 2;
    }
    try {
        const database::SetupResult result = database::prepareDatabase(args[1], args[2]);
        QTextStream(stdout) << result.message << '\n';
        return 0;
    } catch (const std::exception& error) {
        err << "k98-setup: " << error.what() << '\n';
        return 1;
    }
}
