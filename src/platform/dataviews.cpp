/*
 * Binds two widgets to a DataSource. DBText shows one field of the dataset's current row as its
 * caption. DBGrid shows the rows through DatasetModel, which reads each value from
 * Dataset::valueAt only when it is drawn. Both widgets refresh on the source's dataChanged and
 * currentChanged signals. The grid's selection and the dataset's cursor follow each other:
 * selecting a row sets the dataset's record number, and a cursor move selects its row, with
 * following_ keeping that second move from being sent back to the dataset.
 */
#include "platform/dataviews.h"

#include "platform/application.h"
#include "platform/data.h"

#include <QHeaderView>

namespace platform {

DBText::DBText(QWidget* parent) : Label(parent) {}

void DBText::setDataSource(DataSource* source) {
    // The old links go first, so a source set earlier no longer updates this label.
    disconnect(dataLink_);
    disconnect(currentLink_);
    source_ = source;
    if (source_ != nullptr) {
        dataLink_ = connect(source_, &DataSource::dataChanged, this, &DBText::refreshCaption);
        currentLink_ = connect(source_, &DataSource::currentChanged, this, &DBText::refreshCaption);
    }
    refreshCaption();
}

void DBText::setDataField(const QString& field) {
    field_ = field;
    refreshCaption();
}

void DBText::refreshCaption() {
    Dataset* dataset = source_ != nullptr ? source_->dataset() : nullptr;
    // A closed dataset, or one without rows (recNo -1), shows an empty caption.
    if (dataset == nullptr || !dataset->active() || dataset->recNo() < 0) {
        setCaption(QString());
        return;
    }
    const int index = dataset->fieldIndex(field_);
    // A field name the dataset lacks (fieldIndex -1) shows an empty caption rather than raising.
    setCaption(index < 0 ? QString() : dataset->field(index).asString());
}

// Presents the dataset's rows to the grid; it reads them as they are drawn.
class DatasetModel : public QAbstractTableModel {
public:
    explicit DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

    void setSource(Dataset* dataset, const QStringList& fields) {
        beginResetModel();
        dataset_ = dataset;
        fields_ = fields;
        endResetModel();
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid() || dataset_ == nullptr || !dataset_->active())
            return 0;
        return dataset_->recordCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid() || dataset_ == nullptr || !dataset_->active())
            return 0;
        return fields_.isEmpty() ? dataset_->fieldCount() : static_cast<int>(fields_.size());
    }
    QString text(int row, int column) const {
        if (dataset_ == nullptr)
            return QString();
        // With an explicit field list, a column is found by field name, so the grid's column order
        // need not match the dataset's.
        const int field = fields_.isEmpty() ? column : dataset_->fieldIndex(fields_.value(column));
        const QVariant value = dataset_->valueAt(row, field);
        if (value.isNull())
            return QString();
        // Doubles print with at most 15 significant digits, for example 2.5 as "2.5" and 1e20 as
        // "1e+20".
        if (value.typeId() == QMetaType::Double)
            return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole)
            return text(index.row(), index.column());
        // Every column but the first is right-aligned.
        if (role == Qt::TextAlignmentRole && index.column() > 0)
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || dataset_ == nullptr)
            return QVariant();
        // A section past the end of the list gives an empty title, because value() is used rather
        // than indexing.
        return fields_.isEmpty() ? dataset_->fieldNames().value(section) : fields_.value(section);
    }

private:
    Dataset* dataset_ = nullptr;
    QStringList fields_;
};

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DatasetModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // following_ is set while followCursor moves the selection, so a selection change
                // caused by the cursor does not set recNo again.
                if (following_ || !current.isValid() || source_ == nullptr ||
                    source_->dataset() == nullptr)
                    return;
                Dataset* dataset = source_->dataset();
                runHandler([dataset, row = current.row()] { dataset->setRecNo(row); });
            });
}

DBGrid::~DBGrid() = default;

void DBGrid::setDataSource(DataSource* source) {
    disconnect(currentLink_);
    source_ = source;
    if (source_ != nullptr) {
        // A data change resets the model, so the row count and values are read again. The
        // selection is then put back on the cursor's row.
        connect(source_, &DataSource::dataChanged, this, [this] {
            model_->reset();
            followCursor();
        });
        currentLink_ = connect(source_, &DataSource::currentChanged, this, &DBGrid::followCursor);
    }
    model_->setSource(source_ != nullptr ? source_->dataset() : nullptr, fields_);
    followCursor();
}

void DBGrid::setColumns(const QStringList& fields, const QList<int>& widths) {
    fields_ = fields;
    widths_ = widths;
    model_->setSource(source_ != nullptr ? source_->dataset() : nullptr, fields_);
    // Widths apply to the first columns in order; columns beyond the list keep their default
    // width.
    for (int i = 0; i < widths_.size(); ++i)
        setColumnWidth(i, widths_[i]);
}

void DBGrid::setTitles(bool shown) {
    horizontalHeader()->setVisible(shown);
}

void DBGrid::setLines(bool shown) {
    setShowGrid(shown);
}

int DBGrid::rowCount() const {
    return model_->rowCount();
}

QString DBGrid::cellText(int row, int column) const {
    return model_->text(row, column);
}

void DBGrid::selectRow(int row) {
    // setCurrentIndex fires currentRowChanged, whose handler moves the dataset's cursor just as a
    // click does.
    setCurrentIndex(model_->index(row, 0));
}

void DBGrid::followCursor() {
    // A reset model forgets its column widths.
    for (int i = 0; i < widths_.size(); ++i)
        setColumnWidth(i, widths_[i]);
    Dataset* dataset = source_ != nullptr ? source_->dataset() : nullptr;
    if (dataset == nullptr || !dataset->active() || dataset->recNo() < 0)
        return;
    following_ = true;
    // The cursor's row index is used as the model row, since the model lists the dataset's rows in
    // its own order.
    const QModelIndex index = model_->index(dataset->recNo(), 0);
    setCurrentIndex(index);
    scrollTo(index);
    following_ = false;
}

} // namespace platform
