#include "fight/Scores.h"

TFinalBell* FinalBell = nullptr;

TFinalBell::TFinalBell() : platform::Form(QStringLiteral("FinalBell")) {
    Table1 = new platform::Table(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->setDatabaseName(QStringLiteral("K98"));
    Table1->setTableName(QStringLiteral("fighters.db"));
    Table1->open();
}
