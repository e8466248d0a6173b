#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStaticText>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Creates a named control at a fixed place on its parent.
template <class T, class... Args>
T* make(QWidget* parent, const QString& name, const QRect& geometry, Args&&... args) {
    T* control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// A control's text colour, held in every state. A radio button or check box
// keeps it while enabled; disabled, it looks as the desktop shows disabled
// options.
void setFontColor(QWidget* control, const QColor& color);
// The fill and mark of a radio or check indicator while it is enabled.
void setIndicatorColors(QWidget* toggle, const QColor& fill, const QColor& mark);

// How a label's text looks; an invalid colour keeps the parent's.
struct TextStyle {
    int pointSize = 9;
    bool bold = false;
    QColor colour;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
void setBackground(QWidget* control, const QColor& color);
void setFontStyle(QWidget* control, int pointSize, bool bold = false,
                  const QString& family = QString());

// A caption drawn where a painter's text would stand, laid out once and kept
// while it stays the same: a control repainted often does not shape it again.
class CaptionLine {
public:
    void draw(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& caption,
              const QFont& font);

private:
    QStaticText text_;
    QFont font_;
    bool laidOut_ = false;
};

// A text label. Labels size themselves to their caption unless told not to.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption, QWidget* parent);
    explicit Label(QWidget* parent) : Label(QString(), parent) {}

    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    void setAutoSize(bool autoSize);
    void setHint(const QString& hint) { setToolTip(hint); }
    QString hint() const { return toolTip(); }

    std::function<void()> onDblClick;

    // A drop shadow under the caption, blurred over `blurRadius` pixels. It
    // is drawn once per caption and kept, so a repaint only blits it.
    void setShadow(const QColor& colour, const QPointF& offset, qreal blurRadius);

signals:
    void captionChanged(const QString& caption);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct ShadowPicture {
        QString caption;
        QSize size;
        QFont font;
        int flags = 0;
        QImage image;
        QPoint place;
    };
    struct Shadow {
        QColor colour;
        QPointF offset;
        qreal blurRadius = 0;
        // The shadows drawn so far, the latest shown first: a commentary line
        // comes back to the same few captions round after round.
        QList<ShadowPicture> pictures;
    };
    const ShadowPicture& shadowPicture();

    bool autoSize_ = true;
    std::unique_ptr<Shadow> shadow_;
};

// A label that keeps its place and size whatever its caption.
Label* makeLabel(QWidget* parent, const QString& name, const QRect& place, const QString& caption,
                 const TextStyle& style = {});

// A raised panel that may carry a centred caption.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(const QString& caption, QWidget* parent);
    explicit Panel(QWidget* parent) : Panel(QString(), parent) {}

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setBevel(bool raised);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

// A multi-line text box.
class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent);

    QStringList lines() const;
    void setLines(const QStringList& lines);
    void addLine(const QString& line);
    void clearLines() { clear(); }
};

// Buttons run `onClick` when clicked; an error it raises is reported.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(const QString& caption, QWidget* parent);
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    void setHint(const QString& hint) { setToolTip(hint); }
    std::function<void()> onClick;

protected:
    void initStyleOption(QStyleOptionButton* option) const override;
};

// A push button with a glyph beside its caption.
class BitBtn : public Button {
    Q_OBJECT
public:
    enum class Glyph { None, Ok, Close, Cancel, Retry };
    BitBtn(const QString& caption, QWidget* parent);
    void setGlyph(Glyph glyph);
    Glyph glyph() const { return glyph_; }

protected:
    // The glyph is looked up in the desktop's icons when the button is first
    // shown, not while the forms are built at start-up.
    void showEvent(QShowEvent* event) override;

private:
    void applyGlyph();
    Glyph glyph_ = Glyph::None;
    bool glyphApplied_ = true;
};

// A flat text button: no frame at rest, a raised frame under the mouse and a
// sunken one while pressed.
class SpeedButton97 : public QAbstractButton {
    Q_OBJECT
public:
    explicit SpeedButton97(const QString& caption, QWidget* parent);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    void setHint(const QString& hint) { setToolTip(hint); }
    QString hint() const { return toolTip(); }
    void setAlignment(Qt::Alignment alignment);

    std::function<void()> onClick;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool hovered_ = false;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    CaptionLine caption_;
};

// The radio buttons that are direct children of one parent form a group:
// checking one unchecks its siblings, and a click never unchecks the checked
// one. Code may uncheck a button.
class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(const QString& caption, QWidget* parent);
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    void setHint(const QString& hint) { setToolTip(hint); }
    void setChecked(bool checked);
    std::function<void()> onClick;

protected:
    void nextCheckState() override;
    // The whole control takes a click, not only its circle and caption.
    bool hitButton(const QPoint& pos) const override;

private:
    void uncheckSiblings();
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption, QWidget* parent);
    QString caption() const { return text(); }
    std::function<void()> onClick;
};

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(const QString& caption, QWidget* parent);
    QString caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
};

// A captioned group of radio items of which at most one is chosen.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString& caption, QWidget* parent);

    QString caption() const { return title(); }
    void setItems(const QStringList& items);
    QStringList items() const;
    int count() const { return static_cast<int>(buttons_.size()); }
    // -1 when no item is chosen.
    int itemIndex() const;
    void setItemIndex(int index);
    void setColumns(int columns);
    RadioButton* button(int index) const { return buttons_.at(static_cast<size_t>(index)); }

    std::function<void()> onClick;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    std::vector<RadioButton*> buttons_;
    int columns_ = 1;
};

class TabSheet : public QWidget {
    Q_OBJECT
public:
    TabSheet(const QString& caption, QWidget* parent);
    QString caption() const { return caption_; }

private:
    QString caption_;
};

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent);
    TabSheet* addSheet(const QString& name, const QString& caption);
    TabSheet* activePage() const;
    void setActivePage(TabSheet* sheet) { setCurrentWidget(sheet); }
};

// A picture from a bitmap file. Every load reads the file as it is then: a
// missing file or one that is no picture raises FileError, and the picture
// shown stays as it was. A file's content is decoded once and shared by every
// load that finds the file unchanged.
class Image : public QLabel {
    Q_OBJECT
public:
    explicit Image(QWidget* parent);
    void loadFromFile(const QString& fileName);
    // Ends the run's sharing: the next load of any file reads it afresh.
    static void forgetDecodedPictures();
    // Stamps files as a filesystem that keeps whole seconds does, where a
    // rewrite within the second keeps its stamp.
    static void setWholeSecondStampsForTesting(bool wholeSeconds);
    void clearPicture();
    bool hasPicture() const { return content_ != nullptr; }
    // A stretched picture fills the control; otherwise the control takes the
    // picture's size.
    void setStretch(bool stretch);
    const QPixmap& picture() const;

    // No picture the game shows comes near this; a header claiming more is
    // refused before anything is allocated for it. The application gives the
    // same bound to every image reader of the process.
    static constexpr int kPictureMegabytes = 64;

    // The content of a picture file as one load read it.
    struct Content;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<Content> content_;
    // The stretched picture at the control's size, made again at the first
    // paint after a resize or a new picture.
    QPixmap fitted_;
    bool stretch_ = false;
};

// An outlined rectangle.
class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent);
    void setPen(const QColor& color, int width);
    void setBrush(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor pen_{Qt::black};
    int penWidth_ = 1;
    QColor brush_;
};

// A lowered frame or line.
class Bevel : public QFrame {
    Q_OBJECT
public:
    explicit Bevel(QWidget* parent);
};

// A progress bar whose position is held within its range.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent);
    int position() const { return value(); }
    void setPosition(int position);
    void setMin(int min) { setMinimum(min); }
    void setMax(int max) { setMaximum(max); }
    void setHint(const QString& hint) { setToolTip(hint); }
    QString hint() const { return toolTip(); }

    std::function<void()> onMouseMove;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

// A bar gauge. A progress outside the range is held at the nearer bound.
class Gauge : public QWidget {
    Q_OBJECT
public:
    explicit Gauge(QWidget* parent);

    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    int progress() const { return progress_; }
    void setMinValue(int min);
    void setMaxValue(int max);
    void setProgress(int progress);
    // Whole percent of the range that the progress covers.
    int percentDone() const;
    void setShowText(bool show);
    bool showText() const { return showText_; }
    // The text drawn on the bar: "%d%%" of the percentage, or nothing.
    QString text() const;
    void setForeColor(const QColor& color);
    void setBackColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int min_ = 0;
    int max_ = 100;
    int progress_ = 0;
    bool showText_ = true;
    QColor fore_{Qt::black};
    QColor back_{Qt::white};
    CaptionLine caption_;
};

} // namespace platform
