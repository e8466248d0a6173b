#include "platform/controls.h"

#include "platform/application.h"
#include "platform/errors.h"
#include "platform/form.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A colour given to a toggle holds while the toggle is enabled; its disabled
// group is left to the desktop so that an option that cannot be chosen looks it.
void setEnabledColor(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
}

bool isToggle(const QWidget* control) {
    return qobject_cast<const QRadioButton*>(control) != nullptr ||
           qobject_cast<const QCheckBox*>(control) != nullptr;
}

void runOnClick(QAbstractButton* button, const std::function<void()>& onClick) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [&onClick] { runHandler(onClick); });
}

// Pins the desktop's disabled text and indicator colours on a toggle, so that
// neither a parent's colours nor the toggle's own enabled ones reach it.
void keepDesktopDisabledLook(QWidget* toggle) {
    const QPalette desktop = QApplication::palette(toggle);
    QPalette p = toggle->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::Base})
        p.setColor(QPalette::Disabled, role, desktop.color(QPalette::Disabled, role));
    toggle->setPalette(p);
}

} // namespace

void setFontColor(QWidget* control, const QColor& color) {
    QPalette p = control->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        if (isToggle(control))
            setEnabledColor(p, role, color);
        else
            p.setColor(role, color);
    }
    // The fight sets its commentary's colour before every exchange; a colour
    // the control already has costs nothing.
    if (control->testAttribute(Qt::WA_SetPalette) && p == control->palette())
        return;
    control->setPalette(p);
}

void setIndicatorColors(QWidget* toggle, const QColor& fill, const QColor& mark) {
    QPalette p = toggle->palette();
    setEnabledColor(p, QPalette::Base, fill);
    setEnabledColor(p, QPalette::Text, mark);
    toggle->setPalette(p);
}

void setBackground(QWidget* control, const QColor& color) {
    QPalette p = control->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Button, color);
    control->setPalette(p);
    control->setAutoFillBackground(true);
}

void setFontStyle(QWidget* control, int pointSize, bool bold, const QString& family) {
    QFont f = control->font();
    if (!family.isEmpty())
        f.setFamily(family);
    f.setPointSize(pointSize);
    f.setBold(bold);
    control->setFont(f);
}

// A caption on one line

void CaptionLine::draw(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                       const QString& caption, const QFont& font) {
    if (caption != text_.text() || font != font_ || !laidOut_) {
        text_.setText(caption);
        text_.setTextFormat(Qt::PlainText);
        text_.prepare(QTransform(), font);
        font_ = font;
        laidOut_ = true;
    }
    const QSizeF size = text_.size();
    // What does not fit on one line is wrapped as the painter wraps it.
    if (caption.contains(QLatin1Char('\n')) || size.width() > area.width()) {
        painter.drawText(area, static_cast<int>(alignment) | Qt::TextWordWrap, caption);
        return;
    }
    qreal x = area.left();
    if (alignment & Qt::AlignRight)
        x = area.left() + area.width() - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - size.width()) / 2;
    qreal y = area.top();
    if (alignment & Qt::AlignBottom)
        y = area.top() + area.height() - size.height();
    else if (alignment & Qt::AlignVCenter)
        y = area.top() + (area.height() - size.height()) / 2;
    painter.setFont(font);
    painter.drawStaticText(QPointF(x, y), text_);
}

// Label

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void Label::setCaption(const QString& caption) {
    const bool changed = caption != text();
    setText(caption);
    if (autoSize_ && !wordWrap())
        resize(sizeHint().expandedTo(QSize(1, 1)));
    if (changed)
        emit captionChanged(caption);
}

void Label::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_)
        setCaption(text());
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    runHandler(onDblClick);
}

void Label::setShadow(const QColor& colour, const QPointF& offset, qreal blurRadius) {
    shadow_ = std::make_unique<Shadow>();
    shadow_->colour = colour;
    shadow_->offset = offset;
    shadow_->blurRadius = blurRadius;
    update();
}

namespace {

// The weight an exponential blur of the given radius gives each new pixel, in
// twelfths of a bit: a fully covered pixel fades to 2/255 at the radius.
int blurWeight(qreal radius) {
    if (radius <= 1e-5)
        return (1 << 12) - 1;
    return static_cast<int>(std::lround((1 << 12) * (1 - std::pow(2.0 / 255, 1 / radius))));
}

// An exponential blur along one line of alpha values, run forward and then
// back, kept in fixed point as a drop shadow has always been blurred.
void blurLine(uchar* alpha, int count, int stride, int weight) {
    int level = 0;
    const auto step = [&level, weight](uchar& value) {
        level += weight * ((int(value) << 10) - (level >> 12));
        value = static_cast<uchar>(level >> 22);
    };
    for (int i = 0; i < count; ++i)
        step(alpha[i * stride]);
    for (int i = count - 2; i >= 0; --i)
        step(alpha[i * stride]);
}

// Blurs the alpha of a premultiplied image, rows first and then columns; the
// colour is put back by the caller.
void blurAlpha(QImage& image, qreal radius) {
    const int width = image.width();
    const int height = image.height();
    std::vector<uchar> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[static_cast<size_t>(y * width + x)] = static_cast<uchar>(qAlpha(line[x]));
    }
    const int weight = blurWeight(radius);
    for (int y = 0; y < height; ++y)
        blurLine(&alpha[static_cast<size_t>(y * width)], width, 1, weight);
    for (int x = 0; x < width; ++x)
        blurLine(&alpha[static_cast<size_t>(x)], height, width, weight);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(0, 0, 0, alpha[static_cast<size_t>(y * width + x)]);
    }
}

} // namespace

const Label::ShadowPicture& Label::shadowPicture() {
    constexpr qsizetype kept = 24;
    Shadow& shadow = *shadow_;
    const int m = QLabel::margin();
    const QRect area = contentsRect().adjusted(m, m, -m, -m);
    const int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) |
                      (wordWrap() ? Qt::TextWordWrap : 0);
    for (qsizetype i = 0; i < shadow.pictures.size(); ++i) {
        const ShadowPicture& drawn = shadow.pictures[i];
        if (drawn.caption == text() && drawn.size == size() && drawn.flags == flags &&
            drawn.font == font()) {
            shadow.pictures.move(i, 0);
            return shadow.pictures.front();
        }
    }
    // The caption laid out as the label lays it out; its coverage, blurred
    // and tinted, is the shadow. Only the text's own box is drawn.
    const int spread = static_cast<int>(std::ceil(3 * shadow.blurRadius)) + 1;
    const QRect box =
        fontMetrics().boundingRect(area, flags, text()).adjusted(-spread, -spread, spread, spread);
    const qreal ratio = devicePixelRatioF();
    QImage image(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.translate(-box.topLeft());
    painter.drawText(area, flags, text());
    painter.end();
    blurAlpha(image, shadow.blurRadius * ratio);
    painter.begin(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(0, 0), box.size()), shadow.colour);
    painter.end();
    if (shadow.pictures.size() >= kept)
        shadow.pictures.removeLast();
    shadow.pictures.prepend({text(), size(), font(), flags, image, box.topLeft()});
    return shadow.pictures.front();
}

void Label::paintEvent(QPaintEvent* event) {
    if (shadow_ != nullptr && !text().isEmpty()) {
        const ShadowPicture& picture = shadowPicture();
        QPainter painter(this);
        painter.drawImage(QPointF(picture.place) + shadow_->offset, picture.image);
    }
    QLabel::paintEvent(event);
}

Label* makeLabel(QWidget* parent, const QString& name, const QRect& place, const QString& caption,
                 const TextStyle& style) {
    // The caption comes last: a label that keeps its size never measures it.
    auto* label = make<Label>(parent, name, place, QString());
    label->setAutoSize(false);
    label->setGeometry(place);
    label->setAlignment(style.alignment);
    setFontStyle(label, style.pointSize, style.bold);
    if (style.colour.isValid())
        setFontColor(label, style.colour);
    label->setCaption(caption);
    return label;
}

// Panel

Panel::Panel(const QString& caption, QWidget* parent) : QFrame(parent), caption_(caption) {
    setBevel(true);
}

void Panel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel::setBevel(bool raised) {
    setFrameStyle(raised ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
    setLineWidth(1);
}

void Panel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

// Memo

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {}

QStringList Memo::lines() const {
    const QString all = toPlainText();
    return all.split(QLatin1Char('\n'));
}

void Memo::setLines(const QStringList& lines) {
    setPlainText(lines.join(QLatin1Char('\n')));
}

void Memo::addLine(const QString& line) {
    appendPlainText(line);
}

// Buttons

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    runOnClick(this, onClick);
}

void Button::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    // On a form held behind a modal one it keeps the look of its own state,
    // also when that changes meanwhile.
    if (!isEnabled() && isEnabledTo(window())) {
        option->state |= QStyle::State_Enabled;
        option->palette.setCurrentColorGroup(QPalette::Inactive);
    }
}

BitBtn::BitBtn(const QString& caption, QWidget* parent) : Button(caption, parent) {}

void BitBtn::setGlyph(Glyph glyph) {
    glyph_ = glyph;
    glyphApplied_ = false;
    if (isVisible())
        applyGlyph();
}

void BitBtn::showEvent(QShowEvent* event) {
    if (!glyphApplied_)
        applyGlyph();
    Button::showEvent(event);
}

void BitBtn::applyGlyph() {
    glyphApplied_ = true;
    QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
    switch (glyph_) {
    case Glyph::Ok:
        pixmap = QStyle::SP_DialogOkButton;
        break;
    case Glyph::Close:
        pixmap = QStyle::SP_DialogCloseButton;
        break;
    case Glyph::Cancel:
        pixmap = QStyle::SP_DialogCancelButton;
        break;
    case Glyph::Retry:
        pixmap = QStyle::SP_BrowserReload;
        break;
    case Glyph::None:
        setIcon(QIcon());
        return;
    }
    setIcon(style()->standardIcon(pixmap));
}

SpeedButton97::SpeedButton97(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    runOnClick(this, onClick);
}

void SpeedButton97::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QSize SpeedButton97::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, QAbstractButton::text());
    return text + QSize(12, 8);
}

void SpeedButton97::enterEvent(QEnterEvent* event) {
    // The pointer lights up only a button that takes input.
    hovered_ = isEnabled();
    update();
    QAbstractButton::enterEvent(event);
}

void SpeedButton97::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// A button clicked as its form closes sees no leave: its frame is dropped when
// it hides, and at a show it keeps one only with the pointer over it.
void SpeedButton97::showEvent(QShowEvent* event) {
    hovered_ = hovered_ && underMouse();
    QAbstractButton::showEvent(event);
}

void SpeedButton97::hideEvent(QHideEvent* event) {
    hovered_ = false;
    QAbstractButton::hideEvent(event);
}

void SpeedButton97::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect();
    const bool sunken = isDown() || isChecked();
    // On a form held behind a modal one it keeps the look of its own state,
    // also when that changes meanwhile.
    const bool enabled = isEnabledTo(window());
    QPalette colours = palette();
    if (!isEnabled())
        colours.setCurrentColorGroup(enabled ? QPalette::Inactive : QPalette::Disabled);
    if (sunken)
        qDrawShadePanel(&painter, frame, colours, true, 1);
    else if (hovered_ && enabled)
        qDrawShadePanel(&painter, frame, colours, false, 1);

    QRect textArea = frame.adjusted(4, 2, -4, -2);
    if (sunken)
        textArea.translate(1, 1);
    if (enabled) {
        painter.setPen(colours.color(QPalette::ButtonText));
        caption_.draw(painter, textArea, alignment_, text(), font());
    } else {
        // Disabled captions are embossed, as flat buttons have always shown them.
        painter.setPen(colours.color(QPalette::Light));
        caption_.draw(painter, textArea.translated(1, 1), alignment_, text(), font());
        painter.setPen(colours.color(QPalette::Dark));
        caption_.draw(painter, textArea, alignment_, text(), font());
    }
}

// Radio buttons and groups

RadioButton::RadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    // Qt's own exclusivity spans every descendant of the parent; a group here
    // is the direct children of one parent, so it is kept by hand.
    setAutoExclusive(false);
    keepDesktopDisabledLook(this);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            uncheckSiblings();
    });
    runOnClick(this, onClick);
}

void RadioButton::setChecked(bool checked) {
    QRadioButton::setChecked(checked);
}

void RadioButton::nextCheckState() {
    // A click only ever checks.
    if (!isChecked())
        QRadioButton::setChecked(true);
}

bool RadioButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void RadioButton::uncheckSiblings() {
    if (parentWidget() == nullptr)
        return;
    for (QObject* child : parentWidget()->children())
        if (auto* sibling = qobject_cast<RadioButton*>(child);
            sibling != nullptr && sibling != this)
            sibling->QRadioButton::setChecked(false);
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    keepDesktopDisabledLook(this);
    runOnClick(this, onClick);
}

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

RadioGroup::RadioGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void RadioGroup::setItems(const QStringList& items) {
    for (RadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    for (const QString& item : items) {
        auto* button = new RadioButton(item, this);
        button->setObjectName(objectName() + QStringLiteral("Item%1").arg(buttons_.size()));
        button->onClick = [this] { runHandler(onClick); };
        buttons_.push_back(button);
        button->show();
    }
    arrange();
}

QStringList RadioGroup::items() const {
    QStringList result;
    for (const RadioButton* button : buttons_)
        result << button->text();
    return result;
}

int RadioGroup::itemIndex() const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    if (index < 0 || index >= count()) {
        for (RadioButton* button : buttons_)
            button->setChecked(false);
        return;
    }
    buttons_[static_cast<size_t>(index)]->setChecked(true);
}

void RadioGroup::setColumns(int columns) {
    columns_ = std::max(1, columns);
    arrange();
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    arrange();
}

void RadioGroup::arrange() {
    if (buttons_.empty())
        return;
    const int top = fontMetrics().height() + 4;
    const int rows = (count() + columns_ - 1) / columns_;
    const int columnWidth = (width() - 12) / columns_;
    const int rowHeight = std::max(1, (height() - top - 6) / rows);
    for (int i = 0; i < count(); ++i) {
        const int column = i / rows;
        const int row = i % rows;
        buttons_[static_cast<size_t>(i)]->setGeometry(
            8 + column * columnWidth, top + row * rowHeight, columnWidth - 4, rowHeight);
    }
}

// Pages

TabSheet::TabSheet(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {}

TabSheet* PageControl::addSheet(const QString& name, const QString& caption) {
    auto* sheet = new TabSheet(caption, this);
    sheet->setObjectName(name);
    addTab(sheet, caption);
    return sheet;
}

TabSheet* PageControl::activePage() const {
    return qobject_cast<TabSheet*>(currentWidget());
}

// Image

// A file's bytes are kept until its picture is first drawn, so that the forms
// built at start-up do not all wait for pictures nobody sees yet; they are
// kept longer while the file is too recently written for its stamp to tell a
// later rewrite from it.
struct Image::Content {
    QByteArray bytes;
    QSize size;
    QPixmap pixels;
    bool decoded = false;
    bool recent = false;

    void decode() {
        if (decoded)
            return;
        decoded = true;
        QBuffer buffer;
        buffer.setData(bytes);
        pixels = QPixmap::fromImage(QImageReader(&buffer).read());
        if (!recent)
            bytes.clear();
    }
    // A decode that failed after all is not kept: the next load reads again.
    bool usable() const { return !decoded || !pixels.isNull(); }

    static constexpr qint64 kMaxPixels = qint64(kPictureMegabytes) * 1024 * 1024 / 4;
};

namespace {

// What tells one content of a file from another without reading it. The
// modification time alone does not: a file moved over another keeps its own,
// and files unpacked from one archive share theirs. A rename brings another
// inode, and any write or rename sets the change time, which no program can
// set back.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::chrono::nanoseconds modified{0};
    std::chrono::nanoseconds changed{0};
    bool operator==(const FileStamp&) const = default;

    // A rewrite within the filesystem's timestamp granularity keeps the
    // stamp: a clock tick where stamps carry fractions of a second, up to
    // two seconds where they do not.
    bool isRecent() const {
        using namespace std::chrono;
        const auto age = system_clock::now().time_since_epoch() - changed;
        const bool whole = changed % seconds(1) == nanoseconds(0);
        return age < (whole ? milliseconds(2100) : milliseconds(50));
    }
};

struct CachedPicture {
    FileStamp stamp;
    std::shared_ptr<Image::Content> content;
};

// The content last read from each file, by absolute path: the fight screen
// shows its large background again at every bout, and several forms share
// the logo.
QHash<QString, CachedPicture>& cachedPictures() {
    static QHash<QString, CachedPicture> pictures;
    return pictures;
}

std::chrono::nanoseconds sinceEpoch(const timespec& time) {
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

bool& wholeSecondStamps() {
    static bool wholeSeconds = false;
    return wholeSeconds;
}

[[noreturn]] void refuseToOpen(const QString& path, const QString& reason) {
    throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

// A picture file opened for reading. The open does not wait, so that a named
// pipe under a picture's name cannot hold the game up, and what was opened is
// checked before anything is read: a pipe or a device would never end.
class PictureFile {
public:
    explicit PictureFile(const QString& path) : path_(path) {
        descriptor_ =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor_ < 0)
            refuseToOpen(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (::fstat(descriptor_, &status_) != 0) {
            const int error = errno;
            ::close(descriptor_);
            refuseToOpen(path, QString::fromLocal8Bit(std::strerror(error)));
        }
        if (!S_ISREG(status_.st_mode)) {
            ::close(descriptor_);
            refuseToOpen(
                path,
                S_ISDIR(status_.st_mode)
                    ? QStringLiteral("Is a directory")
                    : QStringLiteral("It is %1, not a regular file").arg(kindOf(status_.st_mode)));
        }
    }
    ~PictureFile() { ::close(descriptor_); }
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    FileStamp stamp() const {
        FileStamp stamp{status_.st_dev, status_.st_ino, status_.st_size,
                        sinceEpoch(status_.st_mtim), sinceEpoch(status_.st_ctim)};
        if (wholeSecondStamps()) {
            stamp.modified = std::chrono::floor<std::chrono::seconds>(stamp.modified);
            stamp.changed = std::chrono::floor<std::chrono::seconds>(stamp.changed);
        }
        return stamp;
    }

    QByteArray readAll() const {
        QFile file;
        if (!file.open(descriptor_, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            refuseToOpen(path_, file.errorString());
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            refuseToOpen(path_, file.errorString());
        return bytes;
    }

private:
    static QString kindOf(mode_t mode) {
        if (S_ISFIFO(mode))
            return QStringLiteral("a named pipe");
        if (S_ISCHR(mode) || S_ISBLK(mode))
            return QStringLiteral("a device");
        if (S_ISSOCK(mode))
            return QStringLiteral("a socket");
        return QStringLiteral("no file of data");
    }

    QString path_;
    int descriptor_ = -1;
    struct stat status_ {};
};

quint32 littleEndian(const QByteArray& bytes, int at, int width) {
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<uchar>(bytes[at + i]);
    return value;
}

[[noreturn]] void refusePicture(const QString& fileName, const QString& reason) {
    throw FileError(QStringLiteral("Cannot read picture \"%1\": %2").arg(fileName, reason));
}

[[noreturn]] void refuseCutShort(const QString& fileName) {
    refusePicture(fileName, QStringLiteral("The file ends before its pixels do"));
}

// Refuses a picture whose size exceeds what any picture of the game needs.
void refuseIfTooLarge(const QString& fileName, qint64 width, qint64 height) {
    if (width * height > Image::Content::kMaxPixels)
        refusePicture(fileName,
                      QStringLiteral("%1 x %2 pixels is too large").arg(width).arg(height));
}

// The decoder takes a bitmap cut short for a whole one, so its header's size
// and pixel data are checked against the file. Returns whether the bitmap is
// plain (uncompressed, 24 or 32 bits a pixel, no palette): such a bitmap is
// certain to decode and may wait for its first paint.
bool checkBitmap(const QString& fileName, const QByteArray& bytes) {
    constexpr int kCoreHeader = 12;
    constexpr int kInfoHeader = 40;
    if (bytes.size() < 14 + kCoreHeader || !bytes.startsWith("BM"))
        return false;
    const quint32 headerSize = littleEndian(bytes, 14, 4);
    const bool core = headerSize == kCoreHeader;
    if (!core && (headerSize < kInfoHeader || bytes.size() < 14 + kInfoHeader))
        return false;
    const qint64 width = core ? littleEndian(bytes, 18, 2) : qint32(littleEndian(bytes, 18, 4));
    const qint64 height =
        std::abs(core ? qint64(littleEndian(bytes, 20, 2)) : qint32(littleEndian(bytes, 22, 4)));
    const quint32 bits = littleEndian(bytes, core ? 24 : 28, 2);
    const quint32 compression = core ? 0 : littleEndian(bytes, 30, 4);
    if (width <= 0 || height == 0 || bits == 0 || bits > 32)
        return false;
    // The decoder refuses such a header without saying why; it is named here.
    refuseIfTooLarge(fileName, width, height);
    constexpr quint32 kUncompressed = 0;
    constexpr quint32 kRunLength8 = 1;
    constexpr quint32 kRunLength4 = 2;
    const qint64 offset = littleEndian(bytes, 10, 4);
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    const qint64 pixelBytes = compression == kRunLength8 || compression == kRunLength4
                                  ? qint64(littleEndian(bytes, 34, 4))
                                  : rowBytes * height;
    if (bytes.size() < offset + pixelBytes)
        refuseCutShort(fileName);
    return compression == kUncompressed && (bits == 24 || bits == 32) &&
           offset >= 14 + qint64(headerSize);
}

// The decoder fills a JPEG cut short with grey, so its segments are followed
// to the end-of-image marker; the scans between them are passed over up to the
// next marker that is neither a stuffed byte nor a restart.
void checkJpeg(const QString& fileName, const QByteArray& bytes) {
    if (!bytes.startsWith("\xFF\xD8\xFF"))
        return;
    const auto at = [&bytes](qsizetype i) { return static_cast<uchar>(bytes[i]); };
    constexpr uchar kEndOfImage = 0xD9;
    for (qsizetype i = 2; i + 1 < bytes.size();) {
        if (at(i) != 0xFF) {
            ++i;
            continue;
        }
        const uchar marker = at(i + 1);
        if (marker == kEndOfImage)
            return;
        const bool standalone =
            marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
        if (marker == 0xFF) {
            ++i;
        } else if (standalone) {
            i += 2;
        } else if (i + 3 < bytes.size()) {
            const qsizetype length = qsizetype(at(i + 2)) << 8 | at(i + 3);
            // A length no segment can have is the decoder's to report.
            if (length < 2)
                return;
            i += 2 + length;
        } else {
            break;
        }
    }
    refuseCutShort(fileName);
}

// Reads a picture as a load finds it, decoding it at once unless it is a
// plain bitmap.
std::shared_ptr<Image::Content> readPicture(const QString& fileName, const QByteArray& bytes) {
    const bool plain = checkBitmap(fileName, bytes);
    checkJpeg(fileName, bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    auto content = std::make_shared<Image::Content>();
    content->size = reader.size();
    if (!content->size.isValid())
        refusePicture(fileName, reader.errorString());
    refuseIfTooLarge(fileName, content->size.width(), content->size.height());
    if (plain) {
        content->bytes = bytes;
        return content;
    }
    const QImage image = reader.read();
    if (image.isNull())
        refusePicture(fileName, reader.errorString());
    content->pixels = QPixmap::fromImage(image);
    content->decoded = true;
    return content;
}

} // namespace

Image::Image(QWidget* parent) : QLabel(parent) {}

void Image::loadFromFile(const QString& fileName) {
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // The stamp is taken before the bytes are read, so that a write between
    // the two is seen at the next load.
    const PictureFile file(path);
    const FileStamp stamp = file.stamp();
    auto& cache = cachedPictures();
    auto cached = cache.find(path);
    std::shared_ptr<Content> content;
    if (cached != cache.end() && cached->stamp == stamp && !cached->content->recent &&
        cached->content->usable()) {
        content = cached->content;
    } else {
        const QByteArray bytes = file.readAll();
        if (cached != cache.end() && !bytes.isEmpty() && cached->content->bytes == bytes &&
            cached->content->usable()) {
            content = cached->content;
        } else {
            cache.remove(path);
            content = readPicture(fileName, bytes);
        }
        content->recent = stamp.isRecent();
        if (!content->recent && content->decoded)
            content->bytes.clear();
        cache.insert(path, {stamp, content});
    }
    // The same picture shown again keeps its stretched copy.
    if (content != content_)
        fitted_ = QPixmap();
    content_ = content;
    if (!stretch_)
        resize(content_->size);
    update();
}

const QPixmap& Image::picture() const {
    static const QPixmap none;
    if (content_ == nullptr)
        return none;
    content_->decode();
    return content_->pixels;
}

void Image::forgetDecodedPictures() {
    cachedPictures().clear();
}

void Image::setWholeSecondStampsForTesting(bool wholeSeconds) {
    wholeSecondStamps() = wholeSeconds;
}

void Image::clearPicture() {
    content_.reset();
    fitted_ = QPixmap();
    update();
}

void Image::setStretch(bool stretch) {
    stretch_ = stretch;
    fitted_ = QPixmap();
    update();
}

void Image::paintEvent(QPaintEvent*) {
    const QPixmap& picture = this->picture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!stretch_) {
        painter.drawPixmap(0, 0, picture);
        return;
    }
    // Smooth stretching of a full-screen picture is slow, so it is done once
    // for each size and a repaint only copies the result.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (fitted_.size() != pixels || fitted_.devicePixelRatio() != ratio) {
        fitted_ = QPixmap(pixels);
        fitted_.setDevicePixelRatio(ratio);
        fitted_.fill(Qt::transparent);
        QPainter stretcher(&fitted_);
        stretcher.setRenderHint(QPainter::SmoothPixmapTransform);
        stretcher.drawPixmap(rect(), picture);
    }
    painter.drawPixmap(0, 0, fitted_);
}

// Shape and bevel

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setPen(const QColor& color, int width) {
    pen_ = color;
    penWidth_ = width;
    update();
}

void Shape::setBrush(const QColor& color) {
    brush_ = color;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(pen_);
    pen.setWidth(penWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(brush_.isValid() ? QBrush(brush_) : Qt::NoBrush);
    const int inset = penWidth_ / 2;
    painter.drawRect(rect().adjusted(inset, inset, -inset - (penWidth_ % 2 == 0 ? 0 : 1),
                                     -inset - (penWidth_ % 2 == 0 ? 0 : 1)));
}

Bevel::Bevel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Progress bar

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setMouseTracking(true);
}

void ProgressBar::setPosition(int position) {
    // Qt's bar repaints at once when its value moves; like every other
    // control it is only marked for the next paint, so that a loop moving
    // it many times a second is not slowed by painting.
    const int held = std::clamp(position, minimum(), maximum());
    if (held == value())
        return;
    // Updates turned off by a parent are left to the parent: were the bar to
    // turn them off itself, it would stay off when the parent's come back.
    if (!updatesEnabled()) {
        setValue(held);
        return;
    }
    setUpdatesEnabled(false);
    setValue(held);
    setUpdatesEnabled(true);
}

void ProgressBar::mouseMoveEvent(QMouseEvent* event) {
    QProgressBar::mouseMoveEvent(event);
    runHandler(onMouseMove);
}

// Gauge

Gauge::Gauge(QWidget* parent) : QWidget(parent) {}

void Gauge::setMinValue(int min) {
    min_ = min;
    if (max_ < min_)
        max_ = min_;
    setProgress(progress_);
}

void Gauge::setMaxValue(int max) {
    max_ = max;
    if (min_ > max_)
        min_ = max_;
    setProgress(progress_);
}

void Gauge::setProgress(int progress) {
    progress_ = std::clamp(progress, min_, max_);
    update();
}

int Gauge::percentDone() const {
    if (max_ == min_)
        return 0;
    return static_cast<int>((static_cast<long long>(progress_ - min_) * 100) / (max_ - min_));
}

void Gauge::setShowText(bool show) {
    showText_ = show;
    update();
}

QString Gauge::text() const {
    return showText_ ? QStringLiteral("%1%").arg(percentDone()) : QString();
}

void Gauge::setForeColor(const QColor& color) {
    fore_ = color;
    update();
}

void Gauge::setBackColor(const QColor& color) {
    back_ = color;
    update();
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(area, back_);
    QRect bar = area;
    bar.setWidth(area.width() * percentDone() / 100);
    painter.fillRect(bar, fore_);
    if (!showText_)
        return;
    // Each half of the text takes the colour that reads on what lies beneath:
    // white on a dark bar, black on a light one.
    const QString caption = text();
    const auto contrasting = [](const QColor& under) {
        return under.lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
    };
    const QRect rest(bar.right() + 1, area.top(), area.right() - bar.right(), area.height());
    for (const auto& [region, under] : {std::pair{bar, fore_}, std::pair{rest, back_}}) {
        painter.save();
        painter.setClipRect(region);
        painter.setPen(contrasting(under));
        caption_.draw(painter, area, Qt::AlignCenter, caption, font());
        painter.restore();
    }
}

} // namespace platform
