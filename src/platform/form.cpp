#include "platform/form.h"

#include "platform/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// The forms each running modal form holds behind it, the innermost last. They
// keep their look and state; only their input is held back, as the desktop
// holds back input to a disabled window without repainting it.
struct ModalShowing {
    Form* modal;
    std::vector<QPointer<QWidget>> behind;
};

std::vector<ModalShowing>& modalShowings() {
    static std::vector<ModalShowing> showings;
    return showings;
}

bool isUserInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    // The pointer entering a control held behind does not light it up; it
    // may still leave one, so that nothing stays lit.
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
        return true;
    default:
        return false;
    }
}

// Holds back the input to the forms behind the running modal forms.
class ModalInputFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool input = isUserInput(*event);
        if (!input && event->type() != QEvent::WindowActivate)
            return false;
        // A shortcut is delivered to itself; it belongs to its parent's window.
        if (!watched->isWidgetType() && event->type() == QEvent::Shortcut)
            watched = watched->parent();
        if (watched == nullptr || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!isHeldBehindModal(widget->window()))
            return false;
        if (input)
            return true;
        // A form behind that the window system brings forward hands the
        // keyboard back to the innermost modal form.
        if (widget->isWindow() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
            Form* modal = modalShowings().back().modal;
            modal->raise();
            modal->activateWindow();
        }
        return false;
    }
};

ModalInputFilter* modalInputFilter() {
    static auto* filter = new ModalInputFilter;
    return filter;
}

// Keeps the control that took the mouse press under way, if any: a modal
// form that comes up before its release has to end that press itself, since
// the release will not reach a form held behind it.
class PressTracker : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The first control told of a press is the one under the pointer,
            // which Qt sends the release to; its parents are told after it.
            if (pressed_ == nullptr && watched->isWidgetType()) {
                pressed_ = static_cast<QWidget*>(watched);
                button_ = static_cast<QMouseEvent*>(event)->button();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                pressed_ = nullptr;
            break;
        default:
            break;
        }
        return false;
    }

    // Ends the press under way on a control of `window` as a release away
    // from the control would: a button springs back without clicking, a
    // scroll bar stops scrolling.
    void cancelPressOn(const QWidget* window) {
        if (pressed_ != nullptr && pressed_->window() == window) {
            QPointer<QWidget> control = pressed_;
            pressed_ = nullptr;
            const QPointF away(-1, -1);
            QMouseEvent release(QEvent::MouseButtonRelease, away, control->mapToGlobal(away),
                                button_, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(control, &release);
        }
        // A button held down from the keyboard springs back too.
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->isDown())
                button->setDown(false);
    }

private:
    QPointer<QWidget> pressed_;
    Qt::MouseButton button_ = Qt::NoButton;
};

PressTracker& pressTracker() {
    static auto* tracker = [] {
        auto* created = new PressTracker;
        qApp->installEventFilter(created);
        return created;
    }();
    return *tracker;
}

// A form that is hidden is no longer held; shown again from within the modal
// form, it takes input as any form shown from there.
void releaseFromModals(const QWidget* form) {
    for (ModalShowing& showing : modalShowings())
        std::erase_if(showing.behind,
                      [form](const QPointer<QWidget>& held) { return held == form; });
}

} // namespace

bool isHeldBehindModal(const QWidget* window) {
    if (window == nullptr)
        return false;
    for (const ModalShowing& showing : modalShowings())
        for (const QPointer<QWidget>& held : showing.behind)
            if (held == window)
                return true;
    return false;
}

Form::Form(const QString& instanceName) : QWidget(nullptr, Qt::Window) {
    setObjectName(instanceName);
    setAttribute(Qt::WA_QuitOnClose, false);
    pressTracker();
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

namespace {

QRect availableArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? QRect() : screen->availableGeometry();
}

} // namespace

void Form::setMaximised(bool maximised) {
    maximised_ = maximised;
    if (maximised && availableArea().isValid())
        resize(availableArea().size());
    applyFrame();
}

void Form::setFixedFrame(bool fixed) {
    fixedFrame_ = fixed;
    applyFrame();
}

// A size fixed in pixels would keep the window manager from maximising the
// form, so a maximised form's frame is left to it.
void Form::applyFrame() {
    if (fixedFrame_ && !maximised_) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Form::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (clientOnScreen() != laidOutFor_)
        layOut(clientOnScreen());
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (clientOnScreen() != laidOutFor_)
        layOut(clientOnScreen());
}

void Form::layOut(const QSize& client) {
    laidOutFor_ = client;
}

QSize Form::clientOnScreen() const {
    if (!maximised_ || !isVisible())
        return size();
    const QRect client = geometry();
    const QRect shown = client.intersected(availableArea());
    // Only a foot or right edge past the screen is left off.
    if (shown.isEmpty() || shown.topLeft() != client.topLeft())
        return size();
    return shown.size();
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
    // Its place without a window manager; one maximises it from there.
    if (maximised_)
        setGeometry(area);
    if (centred_)
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void Form::show() {
    // Showing a form that is already visible only brings it to the front.
    // Shown from within a modal form, it takes input as a form first shown
    // from there does, also when it was held behind it until now.
    releaseFromModals(this);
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
        QWidget::raise();
        QWidget::activateWindow();
    }
}

void Form::raise() {
    releaseFromModals(this);
    QWidget::raise();
}

void Form::activateWindow() {
    releaseFromModals(this);
    QWidget::activateWindow();
}

int Form::showModal() {
    if (modalLoop_ != nullptr || isVisible())
        throw InvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    modalResult_ = 0;
    // The forms on screen take no input while this one runs, but a form shown
    // from within it works as usual (a bout's forms over the tournament
    // screen); window modality would block those too. They are not disabled:
    // a disabled form would repaint greyed.
    ModalShowing showing{this, {}};
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && qobject_cast<Form*>(window) != nullptr && window->isVisible() &&
            !isHeldBehindModal(window)) {
            showing.behind.emplace_back(window);
            pressTracker().cancelPressOn(window);
        }
    if (modalShowings().empty())
        qApp->installEventFilter(modalInputFilter());
    modalShowings().push_back(std::move(showing));
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    if (isVisible())
        loop.exec();
    modalLoop_ = nullptr;
    auto& showings = modalShowings();
    showings.erase(std::find_if(showings.begin(), showings.end(),
                                [this](const ModalShowing& s) { return s.modal == this; }));
    if (showings.empty())
        qApp->removeEventFilter(modalInputFilter());
    return modalResult_;
}

void Form::hideEvent(QHideEvent* event) {
    // Minimised by the window system, it is still behind the modal form.
    if (!event->spontaneous())
        releaseFromModals(this);
    QWidget::hideEvent(event);
}

void Form::close() {
    QWidget::close();
}

void Form::closeEvent(QCloseEvent* event) {
    // The window system's close request (a close box, Alt+F4, a taskbar
    // close) never reaches a form held behind a modal form, nor one that
    // offers no close box; the game itself may still close either.
    const bool offersNoCloseBox = windowFlags().testFlag(Qt::CustomizeWindowHint) &&
                                  !windowFlags().testFlag(Qt::WindowCloseButtonHint);
    if (event->spontaneous() && (offersNoCloseBox || isHeldBehindModal(this))) {
        event->ignore();
        return;
    }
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
