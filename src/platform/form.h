#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QEventLoop;

namespace platform {

// A top-level window with the creation, show and close events of a form.
// Its object name is the name of its single instance.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& instanceName);
    ~Form() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    void setClientSize(int width, int height);
    void setColor(const QColor& color);
    void setFontColor(const QColor& color);
    void setFontFamily(const QString& family);

    // Window styles.
    // A maximised form is sized by the window manager when it is shown and
    // lays itself out for the client area it gets, in its resize event.
    // Until then, and where no window manager sizes it, it covers the
    // screen's available area.
    void setMaximised(bool maximised);
    void setCentred(bool centred) { centred_ = centred; }
    void setBorderless(bool borderless);
    // A fixed frame that the player cannot resize. A maximised form keeps the
    // size the window manager gives it.
    void setFixedFrame(bool fixed);
    // A title bar without the close, minimise and maximise buttons; the
    // window system's close request is refused as well.
    void setNoBorderIcons(bool none);

    // Shown (by any path: show(), showMaximized() or through a QWidget), the
    // form runs its show handler first; an error in the handler is reported
    // and the form stays hidden. A form that is already visible, also a
    // minimised one, is only brought back to the front.
    void setVisible(bool visible) override;
    // Shows the form and returns when it closes; modal forms nest. The forms
    // on screen meanwhile are disabled but look as they did; forms shown,
    // raised or activated from within it take input.
    int showModal();
    bool isModal() const { return modalLoop_ != nullptr; }
    // Whether the window system's close request (a close box, Alt+F4, the end
    // of the session) closes a form without border icons, as its own way out
    // does; a form held behind a modal form refuses it either way.
    void setClosesOnRequest(bool closes) { closesOnRequest_ = closes; }

    int modalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }

    std::function<void()> onCreate;
    std::function<void()> onShow;
    // A close, the program's or the window system's, asks `onCloseQuery`;
    // when allowed, `onClose` runs, the form hides and a modal showing ends.
    std::function<void()> onClose;
    // Whether the form may close now; without it, it always may.
    std::function<bool()> onCloseQuery;

    // Called once by the application after the form's components exist.
    void doCreate();

signals:
    void closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Places the form's controls for its client area; called whenever that
    // changes. For a maximised form it is the part on screen: a window
    // manager that may not maximise a window offering no maximise button
    // leaves it at the size it asked for, its foot past the screen's edge.
    virtual void layOut(const QSize& client);

private:
    void placeOnScreen();
    void applyFrame();
    QSize clientOnScreen() const;

    bool maximised_ = false;
    bool fixedFrame_ = false;
    bool centred_ = false;
    bool placed_ = false;
    bool closesOnRequest_ = false;
    int modalResult_ = 0;
    QEventLoop* modalLoop_ = nullptr;
    QSize laidOutFor_;
};

// Holds the forms on screen behind a modal window while it lives, as the
// desktop disables the windows behind a modal one: a held form takes no
// input, its controls report themselves unavailable, and it looks as it did.
// Forms shown, raised or activated meanwhile are not held.
class ModalHold {
public:
    explicit ModalHold(QWidget* modal);
    ~ModalHold();
    ModalHold(const ModalHold&) = delete;
    ModalHold& operator=(const ModalHold&) = delete;

    // Whether a modal form or box holds the forms behind it now.
    static bool anyRunning();
};

// Whether a window is one of the forms held behind a modal window.
bool isHeldBehindModal(const QWidget* window);

// A non-visual container of datasets, created in line with the forms.
class DataModule : public QObject {
    Q_OBJECT
public:
    explicit DataModule(const QString& instanceName) { setObjectName(instanceName); }
    std::function<void()> onCreate;
    void doCreate() {
        if (onCreate)
            onCreate();
    }
};

} // namespace platform
