#include "platform/form.h"

#include "platform/application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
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
    case QEvent::Close:
        // The window system's close button; the game may still close the form.
        return event.spontaneous();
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

QSize clientAreaWithin(const QRect& available, const QMargins& frame, const QSize& minimum) {
    return available.marginsRemoved(frame).size().expandedTo(minimum);
}

namespace {

// Shows a bare window of the forms' kind maximised until the window system
// has framed it: a window manager reparents a window into its frame before
// mapping it, so the frame is known once the window is exposed.
QMargins measureMaximisedFrame() {
    QWidget probe(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    probe.setAttribute(Qt::WA_QuitOnClose, false);
    if (Application::exists())
        probe.setWindowTitle(Application::instance().title());
    probe.showMaximized();
    // Keeps the wait below from blocking when no event comes.
    QTimer beat;
    beat.start(10);
    QElapsedTimer waited;
    waited.start();
    while (!probe.windowHandle()->isExposed() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    const QRect frame = probe.frameGeometry();
    const QRect client = probe.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

} // namespace

QMargins maximisedFrameMargins() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {};
    static const QMargins margins = measureMaximisedFrame();
    return margins;
}

QSize maximisedClientArea(const QSize& minimum) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return minimum;
    return clientAreaWithin(screen->availableGeometry(), maximisedFrameMargins(), minimum);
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
    // The forms on screen take no input while this one runs, but a form shown
    // from within it works as usual (a bout's forms over the tournament
    // screen); window modality would block those too. They are not disabled:
    // a disabled form would repaint greyed.
    ModalShowing showing{this, {}};
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && qobject_cast<Form*>(window) != nullptr && window->isVisible() &&
            !isHeldBehindModal(window))
            showing.behind.emplace_back(window);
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
