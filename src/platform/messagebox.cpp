#include "platform/messagebox.h"

#include "platform/application.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
MessageScript& script() {
    static MessageScript instance;
    return instance;
}
QMessageBox::Icon icon(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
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
    box.exec();
}

void showInformation(const QString& text) {
    showMessage(MessageKind::Information, Application::instance().title(), text);
}

} // namespace platform
