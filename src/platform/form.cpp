#include "platform/form.h"

#include "platform/application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// What a hold changed on one control or form, to be put back when it ends.
struct KeptPalette {
    QPointer<QWidget> widget;
    QPalette before;
    QPalette held;
};

// A form held behind a modal window.
struct HeldForm {
    QPointer<QWidget> form;
    QPointer<QWidget> focus;
    std::vector<KeptPalette> palettes;
};

struct Hold {
    const ModalHold* owner;
    QPointer<QWidget> modal;
    std::vector<HeldForm> forms;
};

std::vector<Hold>& holds() {
    static std::vector<Hold> running;
    return running;
}

// Gives a widget's disabled colours those of `group`, keeping what it had.
void setDisabledColours(QWidget* widget, QPalette::ColorGroup group,
                        std::vector<KeptPalette>& kept) {
    const QPalette before = widget->palette();
    QPalette palette = before;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        if (role != QPalette::NoRole) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setColor(QPalette::Disabled, r, palette.color(group, r));
        }
    widget->setPalette(palette);
    kept.push_back({widget, before, palette});
}

// Puts back the disabled colours the hold changed, but for a colour the
// program has given the widget since.
void restorePalette(const KeptPalette& kept) {
    if (kept.widget == nullptr)
        return;
    QPalette palette = kept.widget->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        if (role != QPalette::NoRole) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (palette.color(QPalette::Disabled, r) == kept.held.color(QPalette::Disabled, r))
                palette.setColor(QPalette::Disabled, r, kept.before.color(QPalette::Disabled, r));
        }
    palette.setResolveMask(kept.before.resolveMask() |
                           (palette.resolveMask() & ~kept.held.resolveMask()));
    kept.widget->setPalette(palette);
}

bool disabledColoursDiffer(const QPalette& palette, QPalette::ColorGroup group) {
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        if (role != QPalette::NoRole) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (palette.color(QPalette::Disabled, r) != palette.color(group, r))
                return true;
        }
    return false;
}

// Disables a form so that it paints as it does behind a modal window, in its
// inactive colours: a control the program disabled keeps its own disabled
// colours, every other one shows its inactive ones.
HeldForm hold(QWidget* form) {
    HeldForm held{form, form->focusWidget(), {}};
    const QList<QWidget*> controls = form->findChildren<QWidget*>();
    // Pinned before the form's colours change under them.
    for (QWidget* control : controls)
        if (!control->isWindow() && !control->isEnabled() && control->parentWidget()->isEnabled())
            setDisabledColours(control, QPalette::Disabled, held.palettes);
    setDisabledColours(form, QPalette::Inactive, held.palettes);
    // Most controls inherit the form's colours by now; only those whose own
    // colours still differ need theirs, which keeps a hold cheap.
    for (QWidget* control : controls)
        if (!control->isWindow() && control->isEnabled() &&
            control->testAttribute(Qt::WA_SetPalette) &&
            disabledColoursDiffer(control->palette(), QPalette::Inactive))
            setDisabledColours(control, QPalette::Inactive, held.palettes);
    form->setEnabled(false);
    return held;
}

void release(HeldForm& held) {
    if (held.form == nullptr)
        return;
    held.form->setEnabled(true);
    for (const KeptPalette& kept : held.palettes)
        restorePalette(kept);
    // Disabling took the keyboard focus away; it comes back where it was.
    if (held.focus != nullptr && held.focus->isEnabled() && held.form->focusWidget() == nullptr)
        held.focus->setFocus();
}

// A form shown or raised by the program takes input again.
void releaseFromHolds(const QWidget* form) {
    for (Hold& running : holds())
        std::erase_if(running.forms, [form](HeldForm& held) {
            if (held.form != form)
                return false;
            release(held);
            return true;
        });
}

// Shown or raised by the program, a form takes input again and, minimised,
// comes back.
void bringBack(QWidget* form) {
    releaseFromHolds(form);
    if (form->isMinimized())
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
}

} // namespace

ModalHold::ModalHold(QWidget* modal) {
    Hold running{this, modal, {}};
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != modal && qobject_cast<Form*>(window) != nullptr && window->isVisible() &&
            window->isEnabled())
            running.forms.push_back(hold(window));
    holds().push_back(std::move(running));
    // A message box is a child window of the form it is shown over.
    if (!modal->isEnabled())
        modal->setEnabled(true);
}

ModalHold::~ModalHold() {
    auto& running = holds();
    const auto mine = std::find_if(running.begin(), running.end(),
                                   [this](const Hold& h) { return h.owner == this; });
    for (HeldForm& held : mine->forms)
        release(held);
    running.erase(mine);
}

bool ModalHold::anyRunning() {
    return !holds().empty();
}

bool isHeldBehindModal(const QWidget* window) {
    if (window == nullptr)
        return false;
    for (const Hold& running : holds())
        for (const HeldForm& held : running.forms)
            if (held.form == window)
                return true;
    return false;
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
    const QRect area = availableArea();
    if (!area.isValid())
        return;
    // Its place without a window manager; one maximises it from there.
    if (maximised_)
        setGeometry(area);
    if (centred_)
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void Form::setVisible(bool visible) {
    if (!visible) {
        QWidget::setVisible(false);
        return;
    }
    if (!isVisible()) {
        if (!runHandler(onShow))
            return;
        placeOnScreen();
        ensurePolished();
        Qt::WindowStates state = windowState() & ~Qt::WindowMinimized;
        if (maximised_)
            state |= Qt::WindowMaximized;
        setWindowState(state);
        QWidget::setVisible(true);
    } else {
        // Shown again from within a modal form, a form held behind it takes
        // input as one first shown from there does; minimised, it comes back.
        bringBack(this);
    }
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
}

bool Form::event(QEvent* event) {
    switch (event->type()) {
    // Raised by the program from within a modal form, a form held behind it
    // takes input again, as when it is shown from there.
    case QEvent::ZOrderChange:
        bringBack(this);
        break;
    // The window system activates a form behind (a click on it, or the
    // window that comes next when one closes); it hands the keyboard back to
    // the modal window, which it cannot tell from a call of the program's.
    case QEvent::WindowActivate:
        if (isHeldBehindModal(this) &&
            QGuiApplication::platformName() != QLatin1String("offscreen")) {
            if (QWidget* modal = holds().back().modal) {
                modal->raise();
                modal->activateWindow();
            }
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

int Form::showModal() {
    if (modalLoop_ != nullptr || isVisible())
        throw InvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    modalResult_ = 0;
    // Window modality would block the forms shown from within this one too
    // (a bout's forms over the tournament screen); the hold lets them be.
    const ModalHold hold(this);
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    if (isVisible())
        loop.exec();
    modalLoop_ = nullptr;
    return modalResult_;
}

void Form::hideEvent(QHideEvent* event) {
    // Minimised by the window system, it is still behind the modal form.
    if (!event->spontaneous())
        releaseFromHolds(this);
    QWidget::hideEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    // The window system's close request (a close box, Alt+F4, a taskbar
    // close) is refused by a disabled form, as by the desktop, and by one
    // that offers no close box unless it closes on request; the game itself
    // may still close either.
    const bool offersNoCloseBox = windowFlags().testFlag(Qt::CustomizeWindowHint) &&
                                  !windowFlags().testFlag(Qt::WindowCloseButtonHint);
    if (event->spontaneous() && (!isEnabled() || (offersNoCloseBox && !closesOnRequest_))) {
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
