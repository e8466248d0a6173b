#include "fight/Infight.h"

TInFightStats* InFightStats = nullptr;

TInFightStats::TInFightStats() : platform::Form(QStringLiteral("InFightStats")) {}
