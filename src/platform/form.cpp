#include "platform/form.h"

#include "platform/application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace platform {

QSize maximisedClientArea(const QSize& minimum) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return minimum;
    const QRect area = screen->availableGeometry();
    // A window system frames the form with a title bar; the offscreen one does not.
    const bool framed = QGuiApplication::platformName() != QLatin1String("offscreen");
    return QSize(area.width(), area.height() - (framed ? 28 : 0)).expandedTo(minimum);
}

Form::Form(const QString& instanceName) : QWidget(nullptr, Qt::Window) {
    setObjectName(instanceName);
    setAttribute(Qt::WA_QuitOnClose, false);
}

Form::~Form() {
    if (modalLoop_ != nullptr)
        modalLoop_->quit();
}

void Form::setClientSize(int width, int height) {
    resize(width, height);
}

void Form::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void Form::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void Form::setFontFamily(const QString& family) {
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

void Form::setBorderless(bool borderless) {
    setWindowFlag(Qt::FramelessWindowHint, borderless);
}

void Form::setFixedFrame(bool fixed) {
    if (fixed)
        setFixedSize(size());
    else
        setFixedSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Form::setNoBorderIcons(bool none) {
    setWindowFlag(Qt::CustomizeWindowHint, none);
    setWindowFlag(Qt::WindowTitleHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, !none);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, !none);
}

void Form::doCreate() {
    if (onCreate)
        onCreate();
}

void Form::placeOnScreen() {
    if (placed_)
        return;
    placed_ = true;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    if (centred_)
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void Form::show() {
    // Showing a form that is already visible only brings it to the front.
    if (!isVisible()) {
        if (!runHandler(onShow))
            return;
        placeOnScreen();
        if (maximised_)
            QWidget::showMaximized();
        else
            QWidget::show();
    }
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
}

int Form::showModal() {
    if (modalLoop_ != nullptr || isVisible())
        throw InvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    modalResult_ = 0;
    // The forms on screen are disabled while this one runs, but a form shown
    // from within it works as usual (a bout's forms over the tournament
    // screen); window modality would block those too.
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && qobject_cast<Form*>(window) != nullptr && window->isVisible() &&
            window->isEnabled()) {
            window->setEnabled(false);
            disabled.emplace_back(window);
        }
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    if (isVisible())
        loop.exec();
    modalLoop_ = nullptr;
    for (const QPointer<QWidget>& window : disabled)
        if (window != nullptr)
            window->setEnabled(true);
    return modalResult_;
}

void Form::close() {
    QWidget::close();
}

void Form::closeEvent(QCloseEvent* event) {
    if (onCloseQuery && !onCloseQuery()) {
        event->ignore();
        return;
    }
    runHandler(onClose);
    event->accept();
    if (modalLoop_ != nullptr)
        modalLoop_->quit();
    emit closed();
}

} // namespace platform
