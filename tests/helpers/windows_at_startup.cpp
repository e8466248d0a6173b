// Starts the game in a fresh run folder on a window system that is not the
// offscreen one, then shows its main screen, and prints every window shown
// meanwhile, one a line, by its name or else its title.
#include "support/gamefixture.h"

#include "shell/Main.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

namespace {

class ShownWindows : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                const QString name = widget->objectName().isEmpty()
                                         ? QStringLiteral("untitled: ") + widget->windowTitle()
                                         : widget->objectName();
                std::printf("%s\n", qPrintable(name));
                std::fflush(stdout);
            }
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "minimal");
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    testing::GameFixture game(QString::fromLocal8Bit(argv[1]));
    ShownWindows shown;
    app.installEventFilter(&shown);
    game.start();
    MainScreen->show();
    app.removeEventFilter(&shown);
    return 0;
}
