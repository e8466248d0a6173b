#include "platform/messagebox.h"

#include "platform/application.h"
#include "platform/form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace platform {

namespace {
MessageScript& script() {
    static MessageScript instance;
    return instance;
}
bool& scriptedAnswer() {
    static bool yes = false;
    return yes;
}
QMessageBox::Icon icon(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Question:
        return QMessageBox::Question;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

int titleBarWidth(const QString& title) {
    QFont face = QApplication::font("QMdiSubWindowTitleBar");
    face.setBold(true);
    const QFontMetrics metrics(face);
    // Room for the window's icon and three buttons beside the title, each
    // about two lines of text wide with its spacing.
    return metrics.horizontalAdvance(title) + 4 * 2 * metrics.height();
}

// Widens the box to its title: the window system writes the title in a bold
// face beside its icon and buttons, and cuts it short in a narrower box.
void fitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = titleBarWidth(box.windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

int runBox(QMessageBox& box) {
    fitTitle(box);
    // The forms behind take no input while the box is up, a reader's neither.
    const ModalHold hold(&box);
    return box.exec();
}
} // namespace

void setMessageScript(MessageScript newScript) {
    script() = std::move(newScript);
}

void showMessage(MessageKind kind, const QString& caption, const QString& text) {
    if (script()) {
        script()(Message{kind, caption, text});
        return;
    }
    QMessageBox box(icon(kind), caption, text, QMessageBox::Ok, QApplication::activeWindow());
    runBox(box);
}

void showInformation(const QString& text) {
    showMessage(MessageKind::Information, Application::instance().title(), text);
}

void setScriptedAnswer(bool yes) {
    scriptedAnswer() = yes;
}

bool askYesNo(const QString& text) {
    const QString caption = Application::instance().title();
    if (script()) {
        script()(Message{MessageKind::Question, caption, text});
        return scriptedAnswer();
    }
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    return runBox(box) == QMessageBox::Yes;
}

} // namespace platform
