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
} // namespace

void setMessageScript(MessageScript newScript) {
    script() = std::move(newScript);
}

void showMessage(MessageKind kind, const QString& caption, const QString& text) {
    if (script()) {
        script()(Message{kind, caption, text});
        return;
    }
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                    caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void showInformation(const QString& text) {
    showMessage(MessageKind::Information, Application::instance().title(), text);
}

} // namespace platform
