#include "platform/data.h"

#include "platform/convert.h"
#include "platform/errors.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace platform {

namespace {

const QString recordIdColumn = QStringLiteral("k98$recordid");

QHash<QString, QString>& aliasPaths() {
    static QHash<QString, QString> paths;
    return paths;
}

QHash<QString, quint64>& changeCounts() {
    static QHash<QString, quint64> counts;
    return counts;
}

// The SQLite driver's default.
int busyTimeout = 5000;

// A connection the session opened: a number no later connection repeats,
// the database file it is on, and the statement that reads its change signals,
// prepared once.
struct OpenConnection {
    quint64 serial = 0;
    QString file;
    std::shared_ptr<QSqlQuery> signalsRead;
};

QHash<QString, OpenConnection>& openConnections() {
    static QHash<QString, OpenConnection> connections;
    return connections;
}

void dropConnection(const QString& name) {
    openConnections().remove(name);
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

QString connectionName(const QString& alias) {
    return QStringLiteral("alias:") + alias.toUpper();
}

QString engineMessage(const QSqlError& error) {
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DatabaseError(engineMessage(query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw DatabaseError(engineMessage(query.lastError()));
    return query;
}

// Whether a statement is one plain SELECT whose rows depend on nothing but
// what the file holds: no function call at all (random(), changes(),
// date('now') and functions with side effects are calls), no current date or
// time, no second statement and no comment. Anything else is run at every read.
bool isPlainSelect(const QString& statement) {
    const QStringView text = QStringView(statement).trimmed();
    if (!text.startsWith(QLatin1String("select"), Qt::CaseInsensitive) || text.size() < 7 ||
        !text[6].isSpace())
        return false;
    // The text outside quoted strings and names.
    QString outside;
    outside.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
            c == QLatin1Char('[')) {
            const qsizetype end = text.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : c, i + 1);
            if (end < 0)
                return false;
            outside += QLatin1Char(' ');
            i = end;
            continue;
        }
        outside += c;
    }
    return !outside.contains(QLatin1Char('(')) && !outside.contains(QLatin1Char(';')) &&
           !outside.contains(QLatin1String("--")) && !outside.contains(QLatin1String("/*")) &&
           !outside.contains(QLatin1String("current_"), Qt::CaseInsensitive);
}

} // namespace

QString wholeNumberRule(const QString& field, WholeNumberRange range) {
    return QStringLiteral("Field %1 must be a whole number from %2 to %3")
        .arg(field)
        .arg(range.min)
        .arg(range.max);
}

QString quotedIdentifier(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString tableNameOf(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// Session

void Session::setAliasPath(const QString& alias, const QString& path) {
    const QString name = connectionName(alias);
    if (QSqlDatabase::contains(name)) {
        // The rows read through the alias were another file's.
        Dataset::forgetSharedRows();
        dropConnection(name);
    }
    aliasPaths().insert(alias.toUpper(), path);
}

void Session::setBusyTimeout(int milliseconds) {
    busyTimeout = milliseconds;
}

QString Session::aliasPath(const QString& alias) {
    return aliasPaths().value(alias.toUpper(), alias.toLower() + QStringLiteral(".db"));
}

QSqlDatabase Session::connection(const QString& alias) {
    if (alias.isEmpty())
        throw DatabaseError(QStringLiteral("No database alias given"));
    const QString name = connectionName(alias);
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
        db = QSqlDatabase();
        dropConnection(name);
    }
    const QString path = aliasPath(alias);
    if (!QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("The database \"%1\" of alias %2 does not exist")
                                .arg(QFileInfo(path).absoluteFilePath(), alias));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout));
    if (!db.open()) {
        const QString message = engineMessage(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DatabaseError(message);
    }
    static quint64 serials = 0;
    openConnections().insert(name, {++serials, QFileInfo(path).canonicalFilePath(), {}});
    return db;
}

void Session::closeAll() {
    Dataset::forgetSharedRows();
    for (const QString& name : QSqlDatabase::connectionNames())
        if (name.startsWith(QStringLiteral("alias:")))
            dropConnection(name);
}

quint64 Session::changeCount(const QString& alias) {
    return changeCounts().value(alias.toUpper(), 0);
}

void Session::noteChange(const QString& alias) {
    ++changeCounts()[alias.toUpper()];
}

void Session::startTransaction(const QString& alias) {
    QSqlDatabase db = connection(alias);
    // Immediate: the write lock is taken now, so the rows read inside the
    // transaction stay what is written back.
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throw DatabaseError(engineMessage(begin.lastError()));
}

void Session::commit(const QString& alias) {
    QSqlDatabase db = connection(alias);
    const bool committed = db.commit();
    noteChange(alias);
    if (!committed)
        throw DatabaseError(engineMessage(db.lastError()));
}

void Session::rollback(const QString& alias) {
    QSqlDatabase db = connection(alias);
    const bool rolledBack = db.rollback();
    // The rows read inside the transaction are no longer what the database holds.
    noteChange(alias);
    if (!rolledBack)
        throw DatabaseError(engineMessage(db.lastError()));
}

void Session::execute(const QString& alias, const QString& sql, const QVariantList& values) {
    // Noted even when the statement fails: part of it may have been applied.
    struct Note {
        const QString& alias;
        ~Note() { noteChange(alias); }
    } note{alias};
    run(connection(alias), sql, values);
}

// Field

QString Field::name() const {
    return dataset_->names_.value(index_);
}

bool Field::isNull() const {
    return dataset_->read(index_).isNull();
}

bool Field::isCalculated() const {
    return dataset_->calculated_.value(index_);
}

QVariant Field::value() const {
    return dataset_->read(index_);
}

int Field::asInteger() const {
    return static_cast<int>(asWholeNumber());
}

qint64 Field::asWholeNumber() const {
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return strToInt(v.toString());
    // Every whole number within 32 bits is exact as a double, so the check
    // cuts nothing down before it looks.
    const double whole = v.typeId() == QMetaType::Double ? std::round(v.toDouble())
                                                         : static_cast<double>(v.toLongLong());
    if (!(whole >= integerFieldRange.min && whole <= integerFieldRange.max))
        dataset_->fail(wholeNumberRule(name()) + QStringLiteral("; it holds ") + asString());
    return static_cast<qint64>(whole);
}

void Field::setAsInteger(qint64 value) {
    if (!integerFieldRange.contains(value))
        dataset_->fail(wholeNumberRule(name()) + QStringLiteral(", not ") + QString::number(value));
    setValue(static_cast<int>(value));
}

double Field::asFloat() const {
    const QVariant v = value();
    return v.isNull() ? 0.0 : v.toDouble();
}

QString Field::asString() const {
    const QVariant v = value();
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

bool Field::asBoolean() const {
    const QVariant v = value();
    return !v.isNull() && v.toLongLong() != 0;
}

void Field::setValue(const QVariant& value) {
    dataset_->write(index_, value);
}

// Dataset

Dataset::Dataset(QObject* owner) : QObject(owner) {}

Dataset::~Dataset() = default;

void Dataset::checkInactive(const QString& what) const {
    if (active())
        fail(QStringLiteral("Cannot perform this operation on an open dataset (%1)").arg(what));
}

void Dataset::fail(const QString& message) const {
    throw DatabaseError(describe().isEmpty() ? message
                                             : describe() + QStringLiteral(": ") + message);
}

QSqlDatabase Dataset::connection() const {
    return Session::connection(alias_);
}

void Dataset::setActive(bool active) {
    if (active)
        open();
    else
        close();
}

void Dataset::open() {
    if (active())
        return;
    readAndShow();
}

void Dataset::readAndShow() {
    readRows(true);
    state_ = State::Browse;
    current_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    emit dataChanged();
    emit currentChanged();
}

void Dataset::close() {
    if (!active())
        return;
    state_ = State::Inactive;
    rows_.clear();
    rowOfRecord_.clear();
    setNames({});
    calculated_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    emit dataChanged();
    emit currentChanged();
}

void Dataset::adopt(const Result& result) {
    setNames(result.names);
    calculated_ = QVector<bool>(names_.size(), false);
    rows_ = result.rows;
    rowOfRecord_ = result.rowOfRecord;
}

Dataset::Result Dataset::inRecordOrder(Result result) {
    std::sort(result.rows.begin(), result.rows.end(),
              [](const Row& a, const Row& b) { return a.recordId < b.recordId; });
    result.rowOfRecord.clear();
    for (int i = 0; i < result.rows.size(); ++i)
        result.rowOfRecord.insert(result.rows[i].recordId, i);
    return result;
}

// Where a connection stands on its database file. Another connection's
// commit moves data_version; this connection's own writes move
// total_changes(); its commits and rollbacks move the session's count, since
// a rollback takes back changes that total_changes() has counted.
namespace {

struct ChangeSignals {
    quint64 connection = 0;
    qint64 dataVersion = -1;
    qint64 totalChanges = -1;
    quint64 sessionChanges = 0;
    bool operator==(const ChangeSignals&) const = default;
};

} // namespace

struct Dataset::SharedRows {
    ChangeSignals stamp;
    QHash<QString, Result> results;
    // Whole tables read, by table: a plain "select *" of one is the same
    // rows in record order.
    QHash<QString, Result> wholeTables;
};

QHash<QString, Dataset::SharedRows>& Dataset::sharedRows() {
    static QHash<QString, SharedRows> byFile;
    return byFile;
}

void Dataset::forgetSharedRows() {
    sharedRows().clear();
}

void Dataset::readRows(bool share) {
    const QString statement = selectStatement();
    const QSqlDatabase db = connection();
    // Rows with calculated fields are the dataset's own; the rows of a plain
    // statement are the file's, and serve every read of it until the file
    // changes.
    const bool plain = calcNames_.isEmpty() && !onCalcFields && isPlainSelect(statement);
    const WholeTable whole = plain ? wholeTable() : WholeTable{};
    OpenConnection& link = openConnections()[db.connectionName()];
    const QString file = link.file;
    if (plain) {
        if (!link.signalsRead) {
            auto prepared = std::make_shared<QSqlQuery>(db);
            prepared->setForwardOnly(true);
            if (!prepared->prepare(QStringLiteral(
                    "SELECT total_changes(), data_version FROM pragma_data_version")))
                throw DatabaseError(engineMessage(prepared->lastError()));
            link.signalsRead = prepared;
        }
        // Taken before the read: a change made during it moves the stamp.
        QSqlQuery& now = *link.signalsRead;
        if (!now.exec() || !now.next())
            throw DatabaseError(engineMessage(now.lastError()));
        const ChangeSignals stamp{link.serial, now.value(1).toLongLong(), now.value(0).toLongLong(),
                                  Session::changeCount(alias_)};
        now.finish();
        SharedRows& shared = sharedRows()[file];
        if (!(shared.stamp == stamp))
            shared = SharedRows{stamp, {}, {}};
        if (share) {
            if (const auto read = shared.results.constFind(statement);
                read != shared.results.constEnd()) {
                adopt(*read);
                return;
            }
            if (const auto read = shared.wholeTables.constFind(whole.table);
                whole.recordOrder && read != shared.wholeTables.constEnd()) {
                adopt(*shared.results.insert(statement, inRecordOrder(*read)));
                return;
            }
        }
    }
    const quint64 readAt = Session::changeCount(alias_);
    QSqlQuery query = run(db, statement, {});
    const QSqlRecord record = query.record();
    const int firstColumn = readsRecordIds() ? 1 : 0;
    QStringList names;
    for (int i = firstColumn; i < record.count(); ++i)
        names << record.fieldName(i);
    QVector<Row> rows;
    QHash<qint64, int> rowOfRecord;
    while (query.next()) {
        Row row;
        row.recordId = readsRecordIds() ? query.value(0).toLongLong() : -1;
        row.readAt = readAt;
        if (row.recordId >= 0)
            rowOfRecord.insert(row.recordId, static_cast<int>(rows.size()));
        row.values.reserve(names.size() + calcNames_.size());
        for (int i = firstColumn; i < record.count(); ++i)
            row.values << query.value(i);
        for (qsizetype i = 0; i < calcNames_.size(); ++i)
            row.values << QVariant();
        rows << row;
    }
    if (query.lastError().isValid())
        throw DatabaseError(engineMessage(query.lastError()));

    QVector<bool> calculated(names.size(), false);
    for (const QString& name : calcNames_) {
        names << name;
        calculated << true;
    }
    // A calculation that fails leaves the rows that were there.
    const QStringList namesBefore = names_;
    std::swap(calculated_, calculated);
    std::swap(rows_, rows);
    std::swap(rowOfRecord_, rowOfRecord);
    setNames(names);
    try {
        for (int i = 0; i < rows_.size(); ++i)
            calculate(i);
    } catch (...) {
        setNames(namesBefore);
        calculated_ = calculated;
        rows_ = rows;
        rowOfRecord_ = rowOfRecord;
        throw;
    }
    if (plain) {
        SharedRows& shared = sharedRows()[file];
        const Result read{names_, rows_, rowOfRecord_};
        shared.results.insert(statement, read);
        if (!whole.table.isEmpty())
            shared.wholeTables.insert(whole.table, read);
    }
}

int Dataset::indexOfRecord(qint64 recordId) const {
    return rowOfRecord_.value(recordId, -1);
}

void Dataset::freshen(int row) {
    if (row < 0 || row >= rows_.size())
        return;
    if (rows_[row].recordId < 0 || rows_[row].readAt == Session::changeCount(alias_))
        return;
    reloadRow(row);
}

void Dataset::reloadRow(int row) {
    Row& stored = rows_[row];
    stored.readAt = Session::changeCount(alias_);
    const QString table = sourceTable();
    if (table.isEmpty() || stored.recordId < 0)
        return;
    QSqlQuery query =
        run(connection(),
            QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quotedIdentifier(table)),
            {stored.recordId});
    // A row deleted meanwhile keeps what was read of it.
    if (!query.next())
        return;
    const QSqlRecord record = query.record();
    for (int i = 0; i < names_.size(); ++i) {
        if (calculated_[i])
            continue;
        const int column = record.indexOf(names_[i]);
        if (column >= 0)
            stored.values[i] = query.value(column);
    }
    calculate(row);
}

void Dataset::calculate(int row) {
    for (qsizetype i = 0; i < calculated_.size(); ++i)
        if (calculated_[i])
            rows_[row].values[i] = QVariant();
    if (!onCalcFields)
        return;
    const State saved = state_;
    state_ = State::CalcFields;
    calcRow_ = row;
    try {
        onCalcFields(*this);
    } catch (...) {
        state_ = saved;
        calcRow_ = -1;
        throw;
    }
    state_ = saved;
    calcRow_ = -1;
}

void Dataset::addCalculatedField(const QString& name, FieldKind kind) {
    checkInactive(QStringLiteral("adding field ") + name);
    calcNames_ << name;
    calcKinds_ << kind;
}

void Dataset::setNames(const QStringList& names) {
    names_ = names;
    indexOfName_.clear();
    // The first of two names that differ only in case is the one found.
    for (int i = static_cast<int>(names_.size()) - 1; i >= 0; --i)
        indexOfName_.insert(names_[i].toCaseFolded(), i);
}

int Dataset::fieldIndex(const QString& name) const {
    return indexOfName_.value(name.toCaseFolded(), -1);
}

Field Dataset::fieldByName(const QString& name) {
    if (!active())
        fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
    const int index = fieldIndex(name);
    if (index < 0)
        fail(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, index);
}

const Dataset::Row* Dataset::activeRow() {
    if (state_ == State::CalcFields)
        return &rows_[calcRow_];
    if (state_ == State::Edit)
        return &editBuffer_;
    if (current_ < 0)
        return nullptr;
    // Nothing is cached across writes: a reader sees the row as stored now.
    freshen(current_);
    return &rows_[current_];
}

QVariant Dataset::read(int index) {
    const Row* row = activeRow();
    if (row == nullptr || index < 0 || index >= row->values.size())
        return QVariant();
    return row->values[index];
}

void Dataset::write(int index, const QVariant& value) {
    const bool calculatedField = calculated_.value(index);
    if (state_ == State::CalcFields) {
        if (!calculatedField)
            fail(QStringLiteral("Only calculated fields can be set while they are calculated"));
        QVariant stored = value;
        const FieldKind kind =
            calcKinds_.value(static_cast<int>(index - (names_.size() - calcNames_.size())));
        if (!stored.isNull() && kind == FieldKind::Float)
            stored = stored.toDouble();
        rows_[calcRow_].values[index] = stored;
        return;
    }
    if (state_ != State::Edit)
        fail(QStringLiteral("Dataset not in edit or insert mode"));
    if (calculatedField)
        fail(QStringLiteral("Field '%1' cannot be modified").arg(names_[index]));
    editBuffer_.values[index] = value;
}

QVariant Dataset::valueAt(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= names_.size())
        return QVariant();
    if (state_ == State::Edit && row == current_)
        return editBuffer_.values[column];
    return rows_[row].values[column];
}

void Dataset::checkBrowse() {
    if (!active())
        fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (state_ == State::Edit)
        post();
}

void Dataset::moveTo(int index) {
    if (index == current_)
        return;
    current_ = index;
    emit currentChanged();
}

void Dataset::first() {
    checkBrowse();
    moveTo(rows_.isEmpty() ? -1 : 0);
    bof_ = true;
    eof_ = rows_.isEmpty();
}

void Dataset::last() {
    checkBrowse();
    moveTo(static_cast<int>(rows_.size()) - 1);
    eof_ = true;
    bof_ = rows_.isEmpty();
}

void Dataset::next() {
    moveBy(1);
}

void Dataset::prior() {
    moveBy(-1);
}

int Dataset::moveBy(int distance) {
    checkBrowse();
    if (rows_.isEmpty()) {
        bof_ = eof_ = true;
        return 0;
    }
    if (distance == 0)
        return 0;
    const int lastRow = static_cast<int>(rows_.size()) - 1;
    const long long wanted = static_cast<long long>(current_) + distance;
    const int target = static_cast<int>(std::clamp<long long>(wanted, 0, lastRow));
    const int moved = target - current_;
    eof_ = distance > 0 && wanted > lastRow;
    bof_ = distance < 0 && wanted < 0;
    moveTo(target);
    return moved;
}

void Dataset::setRecNo(int index) {
    checkBrowse();
    if (index < 0 || index >= rows_.size())
        return;
    bof_ = eof_ = false;
    moveTo(index);
}

void Dataset::refresh() {
    checkBrowse();
    const qint64 recordId = current_ >= 0 ? rows_[current_].recordId : -1;
    const int oldIndex = current_;
    readRows(false);
    int index = -1;
    if (recordId >= 0)
        for (int i = 0; i < rows_.size(); ++i)
            if (rows_[i].recordId == recordId)
                index = i;
    if (index < 0 && !rows_.isEmpty())
        index = std::clamp(oldIndex, 0, static_cast<int>(rows_.size()) - 1);
    current_ = index;
    bof_ = eof_ = rows_.isEmpty();
    emit dataChanged();
    emit currentChanged();
}

void Dataset::edit() {
    if (!active())
        fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (state_ == State::Edit)
        return;
    if (updateTable().isEmpty())
        fail(QStringLiteral("Cannot modify a read-only dataset"));
    if (current_ < 0)
        fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    // An edit starts from the row as the database holds it now, so that
    // nothing computed from an older read is written back.
    reloadRow(current_);
    editBuffer_ = rows_[current_];
    state_ = State::Edit;
}

void Dataset::cancel() {
    if (state_ != State::Edit)
        return;
    state_ = State::Browse;
    emit dataChanged();
}

void Dataset::post() {
    if (state_ != State::Edit)
        return;
    Row& row = rows_[current_];
    QStringList assignments;
    QVariantList values;
    for (int i = 0; i < names_.size(); ++i) {
        if (calculated_[i])
            continue;
        const QVariant& changed = editBuffer_.values[i];
        const QVariant& before = row.values[i];
        if (changed == before && changed.isNull() == before.isNull())
            continue;
        assignments << quotedIdentifier(names_[i]) + QStringLiteral(" = ?");
        values << changed;
    }
    if (!assignments.isEmpty()) {
        values << row.recordId;
        const QString table = quotedIdentifier(updateTable());
        run(connection(),
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                .arg(table, assignments.join(QStringLiteral(", "))),
            values);
        Session::noteChange(alias_);
        row.readAt = Session::changeCount(alias_);
        // Read the row back, so that it shows what the engine stored.
        QSqlQuery stored =
            run(connection(), QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(table),
                {row.recordId});
        if (stored.next()) {
            const QSqlRecord record = stored.record();
            for (int i = 0; i < names_.size(); ++i) {
                if (calculated_[i])
                    continue;
                const int column = record.indexOf(names_[i]);
                if (column >= 0)
                    row.values[i] = stored.value(column);
            }
        }
    }
    state_ = State::Browse;
    calculate(current_);
    emit dataChanged();
}

// Table

Table::Table(QObject* owner) : Dataset(owner) {}

void Table::setTableName(const QString& name) {
    checkInactive(QStringLiteral("setting the table name"));
    tableName_ = tableNameOf(name);
    keys_.clear();
    statement_.clear();
}

QString Table::selectStatement() const {
    if (tableName_.isEmpty())
        throw DatabaseError(QStringLiteral("No table name given"));
    // The key is looked up once; a table's columns do not change while it is open.
    if (!statement_.isEmpty())
        return statement_;
    QSqlQuery info =
        run(connection(), QStringLiteral("PRAGMA table_info(%1)").arg(quotedIdentifier(tableName_)),
            {});
    QMap<int, QString> keyColumns;
    bool exists = false;
    while (info.next()) {
        exists = true;
        const int keyPosition = info.value(5).toInt();
        if (keyPosition > 0)
            keyColumns.insert(keyPosition, info.value(1).toString());
    }
    if (!exists)
        throw DatabaseError(QStringLiteral("no such table: %1").arg(tableName_));
    keys_ = keyColumns.values();
    QStringList order;
    for (const QString& key : keys_)
        order << quotedIdentifier(key);
    if (order.isEmpty())
        order << QStringLiteral("rowid");
    statement_ = QStringLiteral("SELECT rowid AS %1, * FROM %2 ORDER BY %3")
                     .arg(quotedIdentifier(recordIdColumn), quotedIdentifier(tableName_),
                          order.join(QStringLiteral(", ")));
    return statement_;
}

Dataset::WholeTable Table::wholeTable() const {
    // A table without a key is read in record order.
    return {tableName_.toLower(), keys_.isEmpty()};
}

bool Table::findKey(const QVariantList& values) {
    if (!active())
        throw DatabaseError(tableName_ +
                            QStringLiteral(": Cannot perform this operation on a closed dataset"));
    if (keys_.isEmpty() || values.size() != keys_.size())
        throw DatabaseError(tableName_ +
                            QStringLiteral(": the key has %1 fields").arg(keys_.size()));
    if (state() == State::Edit)
        post();
    // One look-up through the key's index, so that a row written through
    // another dataset is found as it is now.
    QStringList conditions;
    QVariantList keyValues;
    for (qsizetype k = 0; k < keys_.size(); ++k) {
        conditions << quotedIdentifier(keys_[k]) + QStringLiteral(" = ?");
        keyValues << values[k];
    }
    QSqlQuery query =
        run(connection(),
            QStringLiteral("SELECT rowid FROM %1 WHERE %2")
                .arg(quotedIdentifier(tableName_), conditions.join(QStringLiteral(" AND "))),
            keyValues);
    if (!query.next())
        return false;
    const qint64 recordId = query.value(0).toLongLong();
    int row = indexOfRecord(recordId);
    if (row < 0) {
        // Inserted since the table was read.
        refresh();
        row = indexOfRecord(recordId);
        if (row < 0)
            return false;
    }
    setRecNo(row);
    freshen(row);
    return true;
}

// Query

Query::Query(QObject* owner) : Dataset(owner) {}

void Query::reopen(const QStringList& sql) {
    cancel();
    const QStringList before = std::exchange(sql_, sql);
    try {
        readAndShow();
    } catch (...) {
        sql_ = before;
        throw;
    }
}

QRegularExpressionMatch Query::matchSelectAll() const {
    // "select * from <table>", then the table's name and whatever follows it.
    static const QRegularExpression pattern(
        QStringLiteral(R"re(^\s*select\s+\*\s+from\s+"?([A-Za-z0-9_]+)"?(\s.*)?$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(sqlText());
}

QString Query::singleTable() const {
    const QRegularExpressionMatch match = matchSelectAll();
    return match.hasMatch() ? match.captured(1) : QString();
}

Dataset::WholeTable Query::wholeTable() const {
    const QRegularExpressionMatch match = matchSelectAll();
    const bool whole = match.hasMatch() && match.captured(2).trimmed().isEmpty();
    return {whole ? match.captured(1).toLower() : QString(), true};
}

bool Query::readsRecordIds() const {
    return !singleTable().isEmpty();
}

QString Query::updateTable() const {
    return live_ ? singleTable() : QString();
}

QString Query::selectStatement() const {
    const QString text = sqlText();
    if (text.trimmed().isEmpty())
        throw DatabaseError(objectName() + QStringLiteral(": No SQL statement available"));
    if (live_ && singleTable().isEmpty())
        throw DatabaseError(objectName() +
                            QStringLiteral(": a live query reads one table with select *"));
    if (!readsRecordIds())
        return text;
    static const QRegularExpression star(QStringLiteral(R"(^\s*select\s+\*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString statement = text;
    statement.replace(
        star, QStringLiteral("SELECT rowid AS %1, *").arg(quotedIdentifier(recordIdColumn)));
    return statement;
}

// DataSource

void DataSource::setDataset(Dataset* dataset) {
    disconnect(dataLink_);
    disconnect(currentLink_);
    dataset_ = dataset;
    if (dataset_ != nullptr) {
        dataLink_ = connect(dataset_, &Dataset::dataChanged, this, &DataSource::dataChanged);
        currentLink_ =
            connect(dataset_, &Dataset::currentChanged, this, &DataSource::currentChanged);
    }
    emit dataChanged();
    emit currentChanged();
}

} // namespace platform
